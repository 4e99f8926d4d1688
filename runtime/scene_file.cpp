/*
 * Turns JSON scene and prefab text into game objects, and game objects back into JSON. Scene and
 * prefab builds share one path: parseJson makes the document, and SceneBuilder walks it, making
 * objects, then their components and children, while a "prefab" key sends the walk into another
 * document. Paths between objects and world sizes need the complete tree, so both build functions
 * end with checkWorldSizes and resolveFixups. Errors in content go to the shared LoadContext,
 * whose file is switched while a prefab is expanded, and the build carries on past them so that
 * one load can report several.
 */
#include "runtime/scene_file.h"

#include "runtime/limits.h"
#include "runtime/resources.h"
#include "runtime/scene_tree.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace quirk {

// [SECTION] JSON and the build list

namespace {

// Builds the document as nlohmann's own DOM parser does, but refuses nesting beyond
// limits::kJsonDepth and reports every error (syntax, or a number beyond double's range)
// with its byte position instead of throwing.
class BoundedDom : public nlohmann::detail::json_sax_dom_parser<json> {
  public:
    using Base = nlohmann::detail::json_sax_dom_parser<json>;
    explicit BoundedDom(json& out) : Base(out, false) {}

    // The parser is a template over its handler's type, so these functions hide the base versions
    // without being virtual. Returning false stops the parse, and enter() runs first so that a
    // refused container never reaches the DOM.
    bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
    bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
    bool end_object() { return --depth_, Base::end_object(); }
    bool end_array() { return --depth_, Base::end_array(); }
    // A template because the parser passes different exception types, one for syntax and one for
    // numbers out of range. Only the first error is kept.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        if (!failed_)
            failed_ = true, position_ = position, what_ = e.what();
        return false;
    }

    bool failed_ = false;
    bool tooDeep_ = false;
    std::size_t position_ = 0;
    std::string what_;

  private:
    // Exactly kJsonDepth open containers are accepted and the next one is refused. The start
    // events carry no byte position, so position_ stays 0 here and parseJson finds the place
    // afterwards with deepestOpening.
    bool enter() {
        if (++depth_ <= limits::kJsonDepth)
            return true;
        failed_ = tooDeep_ = true;
        what_ = "nested more than " + std::to_string(limits::kJsonDepth) + " levels deep";
        return false;
    }
    int depth_ = 0;
};

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 1,
// column 5: syntax error while parsing value - invalid literal; last read: '<bytes>'":
// keep only what went wrong, without the library's prefix, place or raw bytes.
std::string plainWhat(std::string what) {
    if (auto p = what.find("] "); p != std::string::npos && what.front() == '[')
        what = what.substr(p + 2);
    if (what.rfind("parse error", 0) == 0)
        if (auto p = what.find(": "); p != std::string::npos)
            what = what.substr(p + 2);
    if (auto p = what.find("; last read"); p != std::string::npos)
        what = what.substr(0, p);
    if (what.rfind("syntax error while parsing ", 0) == 0)
        if (auto p = what.find(" - "); p != std::string::npos)
            what = what.substr(p + 3);
    if (what.rfind("number overflow", 0) == 0)
        what = "number out of range";
    return what;
}

// The position (counting from 1) of the first bracket that opens one level too many.
std::size_t deepestOpening(const std::string& text) {
    // A plain scan is enough because the parser has already accepted the text up to this bracket.
    // Brackets inside strings must not count, so strings are tracked.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limits::kJsonDepth)
                return i + 1;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    // 0 means that no bracket goes beyond the limit.
    return 0;
}

} // namespace

// The error has the form "line L, column C: message", which parseError() below splits at its first
// ": ". Columns count bytes, so a multi-byte character advances the column by more than one.
bool parseJson(const std::string& text, json& out, std::string& error) {
    out = nullptr;
    BoundedDom dom(out);
    // The last two arguments demand that the whole text is one JSON value and refuse comments.
    const bool ok = json::sax_parse(text, &dom, json::input_format_t::json, true, false) && !dom.failed_;
    if (ok)
        return true;
    if (dom.tooDeep_)
        dom.position_ = deepestOpening(text);
    // Byte positions count from 1 and point just past the offending character.
    const size_t at = std::min(dom.position_ > 0 ? dom.position_ - 1 : 0, text.size());
    size_t line = 1, col = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    // Drops the part of the document built before the error.
    out = nullptr;
    error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + plainWhat(dom.what_);
    return false;
}

// On success the names keep the order of the file, duplicates included. On failure `out` is
// untouched if the file itself is unusable, and empty if one of its entries is bad.
bool loadBuildList(const std::string& levelsDir, std::vector<std::string>& out, std::string& error) {
    const std::string path = (fs::path(levelsDir) / "build.json").string();
    auto text = readFile(path);
    if (!text)
        return error = path + ": /: cannot be read", false;
    json j;
    std::string perr;
    if (!parseJson(*text, j, perr))
        return error = path + ": " + perr, false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return error = path + ": /scenes: expected a list of scene names", false;
    out.clear();
    for (size_t i = 0; i < j["scenes"].size(); ++i) {
        const json& s = j["scenes"][i];
        const std::string where = path + ": /scenes/" + std::to_string(i) + ": ";
        if (!s.is_string())
            return out.clear(), error = where + "expected a scene name", false;
        const std::string name = s.get<std::string>();
        // Checked here so that the error can name the entry; sceneFilePath tests the name again
        // when it makes a path of it.
        if (!isSafeName(name))
            return out.clear(),
                   error = where +
                           "a scene name is a file name inside scenes/ (no \"..\", no leading \"/\", no NUL)",
                   false;
        out.push_back(name);
    }
    return true;
}

std::string sceneFilePath(const std::string& levelsDir, const std::string& sceneName) {
    if (!isSafeName(sceneName))
        return {}; // reads as "cannot be read"
    return (fs::path(levelsDir) / "scenes" / (sceneName + ".json")).string();
}

// [SECTION] Building objects

// A parse error names its place as "line L, column C", where other errors name a path.
void parseError(LoadContext& ctx, const std::string& perr) {
    const size_t k = perr.find(": ");
    ctx.error(perr.substr(0, k), k == std::string::npos ? std::string() : perr.substr(k + 2));
}

// One builder serves one build, and its counters and prefab cache cover everything that build
// expands. It holds references to the tree and the context, so both must outlive it. After the
// last object, call checkWorldSizes and resolveFixups.
struct SceneBuilder {
    SceneTree& game;
    LoadContext& ctx;
    // Prefab instances now being expanded, one inside another. Each way out of prefabInstance
    // after the increment must take it down again.
    int depth = 0;
    size_t made = 0;      // objects built so far, prefab instances included
    bool tooMany = false; // made reached limits::kSceneObjects, or data kSceneData: build nothing more
    size_t data = 0;      // values in the components built so far (numbers, strings, list items)
    std::vector<const json*> todo; // the values still to count, kept between components

    // The values a component's text holds: what building it copies into the scene, so
    // counting them costs no more than building them (a prefab's components are counted
    // again for every instance, as each instance copies them again).
    size_t weight(const json& j) {
        // Containers count as one value and keys count as nothing: {"type": "X", "size": [1, 2]}
        // weighs 5, for the object, "X", the list and its two numbers. The explicit stack avoids
        // recursion, and assign() keeps its capacity for the next component.
        size_t n = 0;
        todo.assign(1, &j);
        while (!todo.empty()) {
            const json* v = todo.back();
            todo.pop_back();
            ++n;
            if (v->is_structured())
                for (const auto& child : *v)
                    todo.push_back(&child);
        }
        return n;
    }

    // Nothing lowers data during a build, so a total above kSceneData shows that the data limit
    // was passed; otherwise it was the object count that set tooMany.
    std::string overflow() const {
        return data > limits::kSceneData
                   ? "expands to more than " + std::to_string(limits::kSceneData) +
                         " values of component data"
                   : "expands to more than " + std::to_string(limits::kSceneObjects) + " objects";
    }
    // An empty optional marks a file that was read but did not parse: its error is reported once
    // and later instances quietly build nothing. This must stay a map with stable nodes, because a
    // prefab's document is still being walked while nested prefabs add entries.
    std::map<std::string, std::optional<json>> prefabs; // parsed once per build
    std::vector<std::string> expanding;                 // prefabs being built, outermost first

    // In an override these names are told apart from component types, so a component type must not
    // share a name with one of them.
    static bool isObjectKey(const std::string& k) {
        return k == "name" || k == "tag" || k == "active" || k == "position" || k == "rotation" ||
               k == "scale" || k == "components" || k == "children" || k == "prefab" || k == "overrides";
    }

    // Each value is loaded into a local first, so a value that fails to load leaves the object as
    // it was. The keys "components", "children", "prefab" and "overrides" do nothing here; the
    // callers deal with them.
    void objectKey(GameObject& o, const std::string& k, const json& v, const std::string& w) {
        if (k == "name") {
            std::string s;
            if (Codec<std::string>::load(v, s, ctx, w))
                o.name_ = s;
        } else if (k == "tag") {
            std::string s;
            if (Codec<std::string>::load(v, s, ctx, w))
                o.tag_ = s;
        } else if (k == "active") {
            bool b = true;
            if (Codec<bool>::load(v, b, ctx, w))
                o.activeSelf_ = b;
        } else if (k == "position") {
            Vec3 p;
            if (Codec<Vec3>::load(v, p, ctx, w))
                o.transform_.setLocalPosition(p);
        } else if (k == "rotation") {
            Vec3 r;
            if (Codec<Vec3>::load(v, r, ctx, w))
                o.transform_.setLocalRotation(fromEuler(r));
        } else if (k == "scale") {
            Vec3 s;
            if (Codec<Vec3>::load(v, s, ctx, w)) {
                if (v.size() == 2)
                    s.z = 1; // a 2D scale leaves depth alone
                o.transform_.setLocalScale(s);
            }
        }
    }

    // Loads the given keys over what the component already holds, so the same function serves new
    // components, overrides and the camera. Keys that are absent keep their values. With allowType
    // false, "type" is treated like any other field name, since an override cannot change what a
    // component is.
    void fields(Component& c, const TypeInfo& type, const json& j, const std::string& w, bool allowType) {
        ctx.self = &c.object();
        std::string fw = w + "/"; // each field's place, in one buffer
        const size_t base = fw.size();
        for (auto& [k, v] : j.items()) {
            if (k == "type" && allowType)
                continue;
            fw.resize(base);
            fw += k;
            if (k == "enabled") {
                bool on = true;
                if (Codec<bool>::load(v, on, ctx, fw))
                    c.enabled_ = on;
                continue;
            }
            const FieldInfo* f = type.field(k);
            if (!f) {
                ctx.error(fw, type.name + " has no field \"" + k + "\"");
                continue;
            }
            f->load(c, v, ctx, fw);
        }
        // Runs after all the keys are in, because a check may compare several fields. It runs
        // again after an override, on the combined values.
        if (type.check)
            type.check(c, ctx, w);
    }

    // The type and the data limit are tested before anything is added, so a refused component
    // leaves no trace on the object. A bad field, however, is only reported, and the component
    // stays with its other fields loaded.
    void component(GameObject& o, const json& j, const std::string& w) {
        if (!j.is_object())
            return ctx.error(w, "expected a component object");
        const auto typeKey = j.find("type");
        if (typeKey == j.end() || !typeKey->is_string())
            return ctx.error(w + "/type", "expected a component type");
        const std::string& typeName = typeKey->get_ref<const std::string&>();
        const TypeInfo* type = types().find(typeName);
        if (!type)
            return ctx.error(w + "/type", "unknown component type \"" + typeName + "\"");
        // A total of exactly kSceneData still passes. The refused component stays in the sum, so
        // later components of the same object are refused as well.
        if ((data += weight(j)) > limits::kSceneData) {
            tooMany = true;
            return;
        }
        o.addComponent(type->make(), *type);
        fields(*o.components_.back(), *type, j, w, true);
        if (type->worldSize)
            remember(*o.components_.back(), w);
    }

    // Components that reach a physics engine, checked once the tree and its overrides
    // are built: their world size is the product of every parent's scale.
    // Their places are kept end to end in one text, and their files once each, since a
    // large scene has tens of thousands of them and an error is rare.
    struct Sized {
        // A plain pointer: the component must still exist when checkWorldSizes runs.
        const Component* c;
        uint32_t file, at, length; // index in sizedFiles; the place's span in sizedPlaces
    };
    std::vector<Sized> sized;
    std::vector<std::string> sizedFiles;
    std::string sizedPlaces;

    void remember(const Component& c, const std::string& where) {
        // Only the last entry is compared, so going from the scene into a prefab and back adds the
        // scene's name again. The indices already stored stay right, as entries are only appended.
        if (sizedFiles.empty() || sizedFiles.back() != ctx.file)
            sizedFiles.push_back(ctx.file);
        // The span is taken before the text is appended. If the first place is
        // "/objects/0/components/0", it gets at 0 and length 23, and the next place starts at 23.
        sized.push_back(
            {&c, uint32_t(sizedFiles.size() - 1), uint32_t(sizedPlaces.size()), uint32_t(where.size())});
        sizedPlaces += where;
    }

    void checkWorldSizes() {
        const std::string outer = ctx.file;
        for (const Sized& s : sized) {
            // Tested as "within the limit, go on", so that a NaN, which fails every comparison, is
            // reported as an error too.
            const double size = s.c->type().worldSize(*s.c);
            if (size <= limits::kWorldSize)
                continue;
            char text[96];
            std::snprintf(text, sizeof text, "world size %g is beyond %g (the parents' scales multiply)",
                          size, limits::kWorldSize);
            // The error belongs to the file the component was written in, which may be a prefab;
            // the caller's file is put back after the loop.
            ctx.file = sizedFiles[s.file];
            ctx.error(sizedPlaces.substr(s.at, s.length), text);
        }
        ctx.file = outer;
        sized.clear();
        sizedFiles.clear();
        sizedPlaces.clear();
    }

    // Returns null when no object was made. An object that was made is returned even if some of
    // its keys, components or children were reported as errors.
    GameObject* object(const json& j, GameObject* parent, const std::string& w) {
        if (tooMany)
            return nullptr;
        if (!j.is_object())
            return ctx.error(w, "expected an object"), nullptr;
        const json* name = nullptr;
        // A "prefab" key decides the matter wherever it stands, so an instance needs no name of
        // its own.
        for (auto it = j.begin(); it != j.end(); ++it) { // one look at the keys, not a search for each
            if (it.key() == "prefab")
                return prefabInstance(j, parent, w);
            if (it.key() == "name" && !name)
                name = &it.value();
        }
        if (!name || !name->is_string())
            return ctx.error(w + "/name", "expected a name"), nullptr;
        // Tested before the object is made, so the count never passes the limit. The scene's main
        // camera is made elsewhere and is not counted.
        if (made >= limits::kSceneObjects)
            return tooMany = true, nullptr;
        ++made;
        GameObject* o = game.makeObject(name->get<std::string>(), parent);
        body(*o, j, w);
        return o;
    }

    // Fills in an object that already exists: one just made by object(), or the main camera.
    void body(GameObject& o, const json& j, const std::string& w) {
        std::string place = w + "/"; // the places of keys and list items, in one buffer
        const size_t base = place.size();
        const json* components = nullptr;
        const json* children = nullptr;
        for (auto& [k, v] : j.items()) {
            if (k == "components" || k == "children") { // below, after the object's own keys
                (k == "components" ? components : children) = &v;
                continue;
            }
            if (!isObjectKey(k)) {
                ctx.error(w + "/" + k, "unknown key");
                continue;
            }
            if (k == "prefab" || k == "overrides") { // prefab instances never get here
                ctx.error(w + "/" + k, k == "prefab"
                                           ? "the camera cannot be a prefab instance"
                                           : "overrides belong to a prefab instance (no \"prefab\" here)");
                continue;
            }
            // Cuts the previous key off again: "/objects/3/tag" goes back to "/objects/3/" before
            // the next key is added.
            place.resize(base);
            place += k;
            objectKey(o, k, v, place);
        }
        lists(o, components, children, w, place);
    }

    // An object's components, then its children (either may be missing). `place` is a
    // buffer that starts with w + "/", for the places of the list items.
    void lists(GameObject& o, const json* components, const json* children, const std::string& w,
               std::string& place) {
        const size_t base = w.size() + 1;
        // The returned reference is to the shared buffer and holds until the next call. That is
        // enough here, because component() and object() build deeper places in buffers of their
        // own.
        auto item = [&](const char* list, size_t i) -> const std::string& {
            place.resize(base);
            place.append(list).append("/").append(std::to_string(i));
            return place;
        };
        if (components) {
            if (!components->is_array())
                ctx.error(w + "/components", "expected a list");
            else
                for (size_t i = 0; i < components->size(); ++i)
                    component(o, (*components)[i], item("components", i));
        }
        if (children) {
            if (!children->is_array())
                ctx.error(w + "/children", "expected a list");
            else
                for (size_t i = 0; i < children->size(); ++i)
                    object((*children)[i], &o, item("children", i));
        }
    }

    // An instance: {"prefab": NAME, name/tag/active/position/rotation/scale to set on its
    // root, "components" and "children" to add, "overrides": {PATH: {KEY: VALUE or
    // COMPONENT-TYPE: {FIELD: VALUE}}}}. Errors inside the prefab name the prefab file.
    GameObject* prefabInstance(const json& j, GameObject* parent, const std::string& w) {
        // The caller must make sure that "prefab" exists, as a const json may not be indexed with
        // a missing key.
        if (!j["prefab"].is_string())
            return ctx.error(w + "/prefab", "expected a prefab name"), nullptr;
        const std::string name = j["prefab"].get<std::string>();
        // If A holds B and B holds A, expanding is [A, B] when A comes up again, and the build
        // stops there instead of recursing.
        if (std::find(expanding.begin(), expanding.end(), name) != expanding.end())
            return ctx.error(w + "/prefab", "prefab \"" + name + "\" holds itself"), nullptr;
        // Eight levels are allowed and the ninth is refused.
        if (++depth > 8) {
            --depth;
            return ctx.error(w + "/prefab", "prefabs nest more than 8 deep"), nullptr;
        }
        const std::string file = (fs::path(ctx.resources ? ctx.resources->levelsDir() : std::string()) /
                                  "prefabs" / (name + ".json"))
                                     .string();
        // The path above is only text until this test has passed; no file is opened before it.
        if (!isSafeName(name)) {
            --depth;
            return ctx.error(w + "/prefab",
                             "a prefab name is a file name inside prefabs/ (no \"..\", no leading "
                             "\"/\", no NUL)"),
                   nullptr;
        }
        // Adds an empty entry if the name is new; `fresh` then says that the file has still to be
        // read.
        auto [cached, fresh] = prefabs.try_emplace(name);
        if (fresh) {
            auto text = readFile(file);
            if (!text) {
                --depth;
                // Without this the empty entry would pass for a file that failed to parse, and
                // further instances of the missing prefab would go unreported.
                prefabs.erase(cached);
                return ctx.error(w + "/prefab", "no prefab \"" + name + "\""), nullptr;
            }
            json pj;
            std::string perr;
            if (parseJson(*text, pj, perr))
                cached->second = std::move(pj);
            else {
                const std::string outer = ctx.file;
                // The line and column refer to the prefab's text, so the error must name that
                // file.
                ctx.file = file;
                parseError(ctx, perr);
                ctx.file = outer;
            }
        }
        GameObject* root = nullptr;
        if (cached->second) {
            const std::string outer = ctx.file;
            ctx.file = file;
            expanding.push_back(name);
            // Places inside the prefab start afresh, as in "/components/0", to match ctx.file. The
            // prefab's root may itself be an instance of another prefab.
            root = object(*cached->second, parent, "");
            expanding.pop_back();
            ctx.file = outer;
        }
        // From here on the work belongs to the file that holds the instance, so the depth, the
        // name and ctx.file are all back to the outer ones. A child added to an instance of "wall"
        // may therefore be another "wall" without counting as a prefab that holds itself.
        --depth;
        if (!root)
            return nullptr;
        for (auto& [k, v] : j.items()) {
            const std::string kw = w + "/" + k;
            if (k == "prefab" || k == "components" || k == "children" || k == "overrides")
                continue;
            if (!isObjectKey(k))
                ctx.error(kw, "unknown key");
            else
                objectKey(*root, k, v, kw);
        }
        // Comes before the added components and children, so override paths are looked up among
        // the prefab's own objects only.
        if (j.contains("overrides"))
            overrides(*root, j["overrides"], w + "/overrides");
        const auto components = j.find("components"), children = j.find("children");
        std::string place = w + "/";
        lists(*root, components == j.end() ? nullptr : &*components,
              children == j.end() ? nullptr : &*children, w, place);
        return root;
    }

    void overrides(GameObject& root, const json& j, const std::string& w) {
        if (!j.is_object())
            return ctx.error(w, "expected {PATH: {...}}");
        for (auto& [path, patch] : j.items()) {
            const std::string pw = w + "/" + path;
            // An empty path or "." means the root of the instance; other paths are looked up from
            // it.
            GameObject* target = path.empty() || path == "." ? &root : root.find(path);
            if (!target) {
                ctx.error(pw, "the prefab has no object \"" + path + "\"");
                continue;
            }
            if (!patch.is_object()) {
                ctx.error(pw, "expected an object of keys and component types");
                continue;
            }
            for (auto& [k, v] : patch.items()) {
                const std::string kw = pw + "/" + k;
                // The four keys left out here cannot be overridden: they are looked up as
                // component types below and reported when none matches.
                if (isObjectKey(k) && k != "components" && k != "children" && k != "prefab" &&
                    k != "overrides") {
                    objectKey(*target, k, v, kw);
                    continue;
                }
                Component* c = target->getByType(k);
                if (!c) {
                    ctx.error(kw, target->name() + " has no component \"" + k + "\"");
                    continue;
                }
                if (!v.is_object()) {
                    ctx.error(kw, "expected {FIELD: VALUE}");
                    continue;
                }
                fields(*c, c->type(), v, kw, false);
            }
        }
    }

    // Runs once the tree is complete, so a path may name an object built after the one that refers
    // to it. Entries before `from` were there before this build and are left alone; those after it
    // are dropped at the end, resolved or not.
    void resolveFixups(size_t from) {
        const std::string outer = ctx.file;
        for (size_t i = from; i < ctx.fixups.size(); ++i) {
            Fixup& f = ctx.fixups[i];
            ctx.file = f.file.empty() ? outer : f.file; // errors name the file the path is written in
            // A path with a leading "/" starts at the roots of the game, any other at the object
            // that holds the reference.
            GameObject* target = !f.path.empty() && f.path.front() == '/' ? game.find(f.path)
                                 : f.self                                 ? f.self->find(f.path)
                                                                          : nullptr;
            if (!target) {
                ctx.error(f.where, "no object at \"" + f.path + "\"");
                continue;
            }
            if (std::string err = f.apply(target); !err.empty())
                ctx.error(f.where, err);
        }
        ctx.file = outer;
        ctx.fixups.resize(from);
    }
};

// A true result means only that the document could be walked; content errors are found in ctx. New
// roots are appended to `roots`, whose earlier entries stay.
bool buildSceneFile(SceneTree& game, const std::string& path, LoadContext& ctx,
                    std::vector<GameObject*>& roots) {
    ctx.file = path;
    auto text = readFile(path);
    if (!text)
        return ctx.error("/", "cannot be read"), false;
    json j;
    std::string perr;
    if (!parseJson(*text, j, perr))
        return parseError(ctx, perr), false;
    if (!j.is_object())
        return ctx.error("/", "expected a scene object"), false;
    SceneBuilder b{game, ctx};
    // Taken before anything is built, so that resolveFixups handles just this scene's entries.
    const size_t fixups = ctx.fixups.size();
    for (auto& [k, v] : j.items())
        if (k != "camera" && k != "objects")
            ctx.error("/" + k, "unknown key");

    // The main camera is the root object "Camera", made before the others.
    GameObject* cam = game.makeObject("Camera", nullptr);
    roots.push_back(cam);
    // The default place, which a "position" in the file replaces below.
    cam->transform_.setLocalPosition({0, 0, -10});
    // The "Camera" type must be registered before a scene is built, since the lookup result is
    // used directly.
    cam->addComponent(types().find("Camera")->make(), *types().find("Camera"));
    if (j.contains("camera")) {
        const json& c = j["camera"];
        if (!c.is_object())
            ctx.error("/camera", "expected an object");
        else {
            // The file writes the camera as one flat object, so its keys are sorted here: those
            // that are fields of the Camera type go to the component, the rest to the object. If
            // both know a key, the component gets it.
            json camFields = json::object(), objKeys = json::object();
            const TypeInfo& camType = *types().find("Camera");
            for (auto& [k, v] : c.items()) {
                if (k == "name")
                    ctx.error("/camera/name", "the camera is always named \"Camera\"");
                else if (camType.field(k))
                    camFields[k] = v;
                else
                    objKeys[k] = v;
            }
            b.fields(*cam->components_.back(), camType, camFields, "/camera", false);
            b.body(*cam, objKeys, "/camera");
        }
    }
    if (j.contains("objects")) {
        const json& os = j["objects"];
        if (!os.is_array())
            ctx.error("/objects", "expected a list");
        else
            for (size_t i = 0; i < os.size(); ++i) {
                const std::string w = "/objects/" + std::to_string(i);
                // An entry that could not be built is skipped and the ones after it are still
                // tried.
                if (GameObject* o = b.object(os[i], nullptr, w))
                    roots.push_back(o);
                // Stops at the entry that went over the limit, so it is reported once. What was
                // built of that entry is already in roots. For an instance the place is its
                // "prefab" key, as the expansion comes from there.
                if (b.tooMany) {
                    const bool instance = os[i].is_object() && os[i].contains("prefab");
                    ctx.error(instance ? w + "/prefab" : w, b.overflow());
                    break;
                }
            }
    }
    b.checkWorldSizes();
    b.resolveFixups(fixups);
    return true;
}

GameObject* buildPrefabInstance(SceneTree& game, const std::string& prefab, GameObject* parent,
                                LoadContext& ctx) {
    // Wraps the name in a small document, so that an instance made at run time takes the same
    // route and the same checks as one written in a scene. The result can be incomplete when a
    // limit was reached, so a non-null pointer alone does not mean success; ctx has the errors.
    SceneBuilder b{game, ctx};
    // Gives errors a file to name when the caller has set none.
    if (ctx.file.empty())
        ctx.file = "prefab " + prefab;
    const size_t fixups = ctx.fixups.size();
    GameObject* o = b.prefabInstance(json{{"prefab", prefab}}, parent, "");
    if (b.tooMany) {
        const std::string outer = ctx.file;
        // The excess comes from what the prefab expands to, so its file is named, and the caller's
        // is put back afterwards.
        ctx.file = (fs::path(ctx.resources ? ctx.resources->levelsDir() : std::string()) / "prefabs" /
                    (prefab + ".json"))
                       .string();
        ctx.error("/prefab", b.overflow());
        ctx.file = outer;
    }
    b.checkWorldSizes();
    b.resolveFixups(fixups);
    return o;
}

// [SECTION] Dumping

json dumpObject(const GameObject& o) {
    const Transform& t = o.transform();
    // Position and rotation are world values, next to the local position; scale is given only as
    // the local one.
    json e = {{"path", o.path()},
              {"active", o.activeSelf()},
              {"activeInScene", o.activeInScene()},
              {"tag", o.tag()},
              {"position", Codec<Vec3>::dump(t.position())},
              {"localPosition", Codec<Vec3>::dump(t.localPosition())},
              {"rotation", Codec<Vec3>::dump(t.eulerAngles())},
              {"localScale", Codec<Vec3>::dump(t.localScale())}};
    json cs = json::array();
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const Component& c = *o.component(i);
        json cj = {{"type", c.type().name}, {"enabled", c.enabled()}};
        for (const auto& f : c.type().fields)
            cj[f.name] = f.dump(c);
        // Runs after the fields, so it can add to their values or replace them.
        if (c.type().dumpExtra)
            c.type().dumpExtra(c, cj);
        cs.push_back(std::move(cj));
    }
    e["components"] = std::move(cs);
    return e;
}

json dumpScene(const SceneTree& game) {
    json list = json::array();
    std::vector<const GameObject*> stack;
    // Pushed in reverse because the stack hands out the last one first. With roots A (children B,
    // C) and D, the stack holds D, A; taking A pushes C, then B, and the list comes out as A, B,
    // C, D, each parent ahead of its children.
    for (auto it = game.roots().rbegin(); it != game.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        list.push_back(dumpObject(*o));
        for (size_t i = o->childCount(); i-- > 0;)
            stack.push_back(o->child(i));
    }
    return list;
}

} // namespace quirk
