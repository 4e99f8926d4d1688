/*
 * Reads numbers, vectors and colours from JSON and writes them back, and finds or adds components
 * by type name through one shared registry. A load either sets its value and returns true, or
 * records an error with its JSON path, leaves the value as it was and returns false. List elements
 * meet the same magnitude limit as single numbers. A colour read from text is dumped as four
 * numbers.
 */
#include "runtime/type_registry.h"

#include "runtime/limits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quirk {

TypeRegistry& types() {
    // Built on the first call, so code that runs during static initialisation can use it whatever
    // the order of the source files.
    static TypeRegistry r;
    return r;
}

// Finding and adding by type name live with the registry that knows the names.
Component* GameObject::getByType(std::string_view typeName) const {
    // The name must match exactly; with several components of one type, the first in the list
    // wins.
    for (auto& c : components_)
        if (c->type().name == typeName)
            return c.get();
    return nullptr;
}

Component* GameObject::add(std::string_view typeName) {
    const TypeInfo* type = types().find(typeName);
    QUIRK_ASSERT(type, "unknown component type");
    if (!type)
        return nullptr;
    return addNew(type->make(), *type);
}

json floatJson(float f) {
    // JSON has no infinity or NaN, so these are dumped as null, which loadReal refuses as not a
    // number.
    if (!std::isfinite(f))
        return nullptr;
    // The shortest text that reads back as the same float, carried as the double it spells.
    char buf[32];
    // Widening 0.1f directly would give 0.10000000149011612; going through its shortest text gives
    // 0.1. That text is far shorter than the buffer, which leaves room for the terminator.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = 0;
    return std::strtod(buf, nullptr);
}

std::string describeMissingComponent(const GameObject& target, const char* typeName) {
    return target.path() + " has no " + typeName;
}

bool loadReal(const json& j, float& v, LoadContext& c, const std::string& w) {
    if (!j.is_number())
        return c.error(w, "expected a number"), false;
    const double x = j.get<double>();
    // Written as a negation so that NaN, for which every comparison is false, is refused too. The
    // test is made on the double, before narrowing can round it.
    if (!(std::fabs(x) <= limits::kMagnitude)) {
        char max[32];
        std::snprintf(max, sizeof max, "%g", limits::kMagnitude);
        return c.error(w, std::string("number out of range (at most ") + max + " either way)"), false;
    }
    v = float(x);
    return true;
}

namespace {
bool loadFloats(const json& j, float* out, size_t n, LoadContext& c, const std::string& w) {
    if (!j.is_array() || j.size() != n) {
        c.error(w, "expected a list of " + std::to_string(n) + " numbers");
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        // The place of an element is spelled out only for an error: scenes hold thousands.
        const json& e = j[i];
        if (e.is_number()) {
            const double x = e.get<double>();
            if (std::fabs(x) <= limits::kMagnitude) {
                out[i] = float(x);
                continue;
            }
        }
        // An element refused above fails the same tests in here, which records the error; the
        // first bad element ends the load.
        if (!loadReal(e, out[i], c, w + "/" + std::to_string(i)))
            return false;
    }
    return true;
}
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}
} // namespace

bool Codec<Vec2>::load(const json& j, Vec2& v, LoadContext& c, const std::string& w) {
    float f[2];
    if (!loadFloats(j, f, 2, c, w))
        return false;
    v = {f[0], f[1]};
    return true;
}

bool Codec<Vec3>::load(const json& j, Vec3& v, LoadContext& c, const std::string& w) {
    float f[3];
    if (j.is_array() && j.size() == 2) { // a 2D position may leave z out
        if (!loadFloats(j, f, 2, c, w))
            return false;
        v = {f[0], f[1], 0};
        return true;
    }
    if (!loadFloats(j, f, 3, c, w))
        return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool Codec<Colour>::load(const json& j, Colour& v, LoadContext& c, const std::string& w) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int d[8];
            bool ok = true;
            // The digit is converted before `ok` is consulted, so one bad character makes the
            // whole result false even if later ones are valid.
            for (size_t i = 1; i < s.size(); ++i)
                ok = (d[i - 1] = hexDigit(s[i])) >= 0 && ok;
            if (ok) {
                // Joins two hex digits into 0..1: in "#FF8000", byte(2) takes 8 and 0, so 128 /
                // 255 is about 0.502. Without an alpha pair the colour is opaque.
                auto byte = [&](int k) { return float(d[k] * 16 + d[k + 1]) / 255.0f; };
                v = {byte(0), byte(2), byte(4), s.size() == 9 ? byte(6) : 1.0f};
                return true;
            }
        }
        return c.error(w, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"), false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // With three numbers only the first three are overwritten, so alpha stays 1.
        float f[4] = {1, 1, 1, 1};
        if (!loadFloats(j, f, j.size(), c, w))
            return false;
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    return c.error(w, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"), false;
}

json Codec<Colour>::dump(Colour v) {
    return json::array({floatJson(v.r), floatJson(v.g), floatJson(v.b), floatJson(v.a)});
}

} // namespace quirk
