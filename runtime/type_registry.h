// The type registry: every component type the game knows, with its public fields and
// operations, declared once per type and used by the scene loader, the checker and the
// state dump. It stands on the scene tree alone; behaviours include runtime/types.h,
// which adds the behaviour type (see there for how a behaviour describes itself).
#pragma once

#include "runtime/assert.h"
#include "runtime/scene.h"

#include <climits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace quirk {

using json = nlohmann::ordered_json;

// [SECTION] Loading context

struct LoadError {
    std::string file;
    std::string where; // JSON path in the file, e.g. /objects/2/components/0/answer
    std::string what;
    std::string line() const { return file + ": " + where + ": " + what; } // print it printable()
};

// A reference written in a file, resolved once the whole tree is built.
struct Fixup {
    std::string where;
    std::string path;
    GameObject* self;                                     // relative paths start here
    std::function<std::string(GameObject* target)> apply; // returns an error, or ""
    std::string file; // the file the reference was written in (a prefab's, or the scene's)
};

class Resources;

struct LoadContext {
    std::string file;
    std::vector<LoadError> errors;
    std::vector<Fixup> fixups;
    GameObject* self = nullptr;
    const Resources* resources = nullptr;
    // `quirk check`: also reads what a run finds out only when drawing (sprite sizes).
    bool checking = false;
    // Each distinct error once: a prefab used a thousand times has its faults told once.
    void error(std::string where, std::string what) {
        if (told.insert(file + '\0' + where + '\0' + what).second)
            errors.push_back({file, std::move(where), std::move(what)});
    }
    std::unordered_set<std::string> told;
};

// Writes a float so that reading it back gives the same single-precision value.
json floatJson(float f);

// Reads a number field: a JSON number of magnitude at most limits::kMagnitude.
bool loadReal(const json& j, float& v, LoadContext& c, const std::string& w);

// Reads a number field: a JSON number of magnitude at most limits::kMagnitude.
bool loadReal(const json& j, float& v, LoadContext& c, const std::string& w);

// [SECTION] Field codecs

template <class T, class = void> struct Codec; // specialised below and by runtime components

template <> struct Codec<bool> {
    static bool load(const json& j, bool& v, LoadContext& c, const std::string& w) {
        if (!j.is_boolean())
            return c.error(w, "expected true or false"), false;
        v = j.get<bool>();
        return true;
    }
    static json dump(bool v) { return v; }
};

template <class T> struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool load(const json& j, T& v, LoadContext& c, const std::string& w) {
        if (!j.is_number_integer())
            return c.error(w, "expected a whole number"), false;
        if (j.is_number_unsigned() && j.get<unsigned long long>() > (unsigned long long)LLONG_MAX)
            return c.error(w, "number out of range"), false;
        const auto x = j.get<long long>();
        if (x < (long long)std::numeric_limits<T>::min() || x > (long long)std::numeric_limits<T>::max())
            return c.error(w, "number out of range"), false;
        v = T(x);
        return true;
    }
    static json dump(T v) { return (long long)v; }
};

template <> struct Codec<float> {
    static bool load(const json& j, float& v, LoadContext& c, const std::string& w) {
        return loadReal(j, v, c, w);
    }
    static json dump(float v) { return floatJson(v); }
};

template <> struct Codec<std::string> {
    static bool load(const json& j, std::string& v, LoadContext& c, const std::string& w) {
        if (!j.is_string())
            return c.error(w, "expected a string"), false;
        v = j.get<std::string>();
        return true;
    }
    static json dump(const std::string& v) { return v; }
};

template <> struct Codec<Vec2> {
    static bool load(const json& j, Vec2& v, LoadContext& c, const std::string& w);
    static json dump(Vec2 v) { return json::array({floatJson(v.x), floatJson(v.y)}); }
};
template <> struct Codec<Vec3> {
    static bool load(const json& j, Vec3& v, LoadContext& c, const std::string& w);
    static json dump(Vec3 v) { return json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)}); }
};
// A colour is [r, g, b], [r, g, b, a] (each 0..1) or "#RRGGBB" / "#RRGGBBAA".
template <> struct Codec<Colour> {
    static bool load(const json& j, Colour& v, LoadContext& c, const std::string& w);
    static json dump(Colour v);
};

template <class T> struct Codec<std::vector<T>> {
    static bool load(const json& j, std::vector<T>& v, LoadContext& c, const std::string& w) {
        if (!j.is_array())
            return c.error(w, "expected a list"), false;
        v.clear();
        v.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i)
            ok = Codec<T>::load(j[i], v[i], c, w + "/" + std::to_string(i)) && ok;
        return ok;
    }
    static json dump(const std::vector<T>& v) {
        json a = json::array();
        for (auto& x : v)
            a.push_back(Codec<T>::dump(x));
        return a;
    }
};

// References: a path from the scene root ("/Canvas/WinPanel") or relative to the object
// holding the field ("Label", "../Other"); null leaves the reference empty.
std::string describeMissingComponent(const GameObject& target, const char* typeName);
template <class T> const char* refTypeName();

template <class T> struct Codec<Ref<T>> {
    static bool load(const json& j, Ref<T>& v, LoadContext& c, const std::string& w) {
        if (j.is_null())
            return v = nullptr, true;
        if (!j.is_string())
            return c.error(w, "expected an object path or null"), false;
        Ref<T>* slot = &v;
        c.fixups.push_back({w, j.get<std::string>(), c.self, [slot](GameObject* target) -> std::string {
                                if constexpr (std::is_same_v<T, GameObject>) {
                                    *slot = target;
                                    return "";
                                } else {
                                    T* comp = target->get<T>();
                                    if (!comp)
                                        return describeMissingComponent(*target, refTypeName<T>());
                                    *slot = comp;
                                    return "";
                                }
                            }});
        c.fixups.back().file = c.file;
        return true;
    }
    static json dump(const Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* o = v.get();
            return o ? json(o->path()) : json(nullptr);
        } else {
            T* o = v.get();
            return o ? json(o->object().path()) : json(nullptr);
        }
    }
};

// [SECTION] Type information

enum class ArgKind { none, integer, real, string, boolean };

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const json&, LoadContext&, const std::string&)> load;
    std::function<json(const Component&)> dump;
};

struct OpArg {
    long long integer = 0;
    float real = 0;
    std::string string;
    bool boolean = false;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::none;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    bool behaviour = false;
    unsigned hooks = 0; // hook:: bits the type overrides
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // Extra observable state for the dump (runtime components: velocities, ...).
    std::function<void(const Component&, json&)> dumpExtra;
    // Extra checks once the component is loaded (e.g. resources exist).
    std::function<void(const Component&, LoadContext&, const std::string&)> check;
    // The largest world coordinate or extent the component hands to a physics engine
    // (parents' scales applied); the loader refuses more than limits::kWorldSize once the
    // whole tree, overrides included, is built.
    std::function<double(const Component&)> worldSize;

    const FieldInfo* field(std::string_view n) const {
        for (auto& f : fields)
            if (f.name == n)
                return &f;
        return nullptr;
    }
    const OpInfo* op(std::string_view n) const {
        for (auto& o : ops)
            if (o.name == n)
                return &o;
        return nullptr;
    }
};

template <class T> struct TypeOf { static inline const TypeInfo* info = nullptr; };

template <class T> class Fields {
  public:
    explicit Fields(TypeInfo& info) : info_(info) {}

    template <class M, class B>
    requires std::is_base_of_v<B, T> Fields& field(const char* name, M B::*member) {
        info_.fields.push_back(
            {name,
             [member](Component& c, const json& j, LoadContext& ctx, const std::string& w) {
                 return Codec<M>::load(j, static_cast<T&>(c).*member, ctx, w);
             },
             [member](const Component& c) {
                 return json(Codec<M>::dump(static_cast<const T&>(c).*member));
             }});
        return *this;
    }

    Fields& op(const char* name, void (T::*fn)()) {
        info_.ops.push_back(
            {name, ArgKind::none, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    Fields& op(const char* name, void (T::*fn)(int)) {
        info_.ops.push_back({name, ArgKind::integer, [fn](Component& c, const OpArg& a) {
                                 (static_cast<T&>(c).*fn)(int(a.integer));
                             }});
        return *this;
    }
    Fields& op(const char* name, void (T::*fn)(float)) {
        info_.ops.push_back(
            {name, ArgKind::real, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.real); }});
        return *this;
    }
    Fields& op(const char* name, void (T::*fn)(bool)) {
        info_.ops.push_back({name, ArgKind::boolean,
                             [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.boolean); }});
        return *this;
    }
    Fields& op(const char* name, void (T::*fn)(std::string)) {
        info_.ops.push_back({name, ArgKind::string,
                             [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.string); }});
        return *this;
    }
    Fields& op(const char* name, void (T::*fn)(const std::string&)) {
        info_.ops.push_back({name, ArgKind::string,
                             [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.string); }});
        return *this;
    }

    TypeInfo& info() { return info_; }

  private:
    TypeInfo& info_;
};

class Behaviour;
// The hook:: bits a behaviour type overrides (defined with the behaviour type).
template <class T> unsigned hookMaskOf();

// Every component type the game knows, by name.
class TypeRegistry {
  public:
    template <class T> TypeInfo& add(const char* name) {
        auto [it, fresh] = types_.try_emplace(name);
        QUIRK_ASSERT(fresh, "component type registered twice");
        TypeInfo& info = it->second;
        info.name = name;
        info.make = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            info.behaviour = true;
            info.hooks = hookMaskOf<T>();
        }
        if constexpr (requires(Fields<T> & f) { T::describe(f); }) {
            Fields<T> f(info);
            T::describe(f);
        }
        TypeOf<T>::info = &info;
        return info;
    }
    const TypeInfo* find(std::string_view name) const {
        auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, TypeInfo>& all() const { return types_; }

  private:
    std::map<std::string, TypeInfo> types_;
};

// The registry of the game: runtime components and every behaviour.
TypeRegistry& types();

template <class T> const char* refTypeName() {
    return TypeOf<T>::info ? TypeOf<T>::info->name.c_str() : "component";
}

template <class T> T* GameObject::add() {
    QUIRK_ASSERT(TypeOf<T>::info, "component type not registered");
    return static_cast<T*>(add(TypeOf<T>::info->name));
}

} // namespace quirk
