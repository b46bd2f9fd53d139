/*
 * Turns scene and template JSON into Prefab trees, and those trees into world objects. The text is
 * screened, stripped of comments and parsed by simdjson; Parser then copies it into PrefabNode
 * trees with templates expanded in place. Its second pass, Check, reads each unchecked component
 * into a throwaway instance and records references as pre-order node indexes. Builder creates the
 * objects in that same order, so a recorded index picks the right object. Failures travel as
 * LoadError and leave the Prefab parse functions as Error results.
 */
#include "engine/data/Prefab.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Untrusted.h"
#include "engine/core/World.h"
#include "engine/data/ContentLimits.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneSettings.h"
#include "engine/greybox/HouseBuilder.h"
#include "engine/ui/Button.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace engine {

using nlohmann::json;
using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

namespace {

// ParseNode refuses any other key and quotes this list in the message, so a new key has to be
// added here as well as read there.
const char* const kObjectKeys[] = {"name",  "tag",  "layer",     "active",     "position",   "rotation",
                                   "scale", "mesh", "colliders", "components", "children", "template"};

std::string Quote(std::string_view s) { return QuoteUntrusted(s); }

// Content files may carry // and /* */ comments. They become spaces, so every
// other byte keeps its offset and messages keep their line and column.
std::string BlankComments(const std::string& text) {
    std::string out = text;
    bool inString = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (inString) {
            // The character after a backslash is stepped over, so an escaped quote does not end
            // the string and a // later in it stays text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            const size_t close = out.find("*/", i + 2);
            // An unclosed comment is blanked to the end of the text.
            const size_t stop = close == std::string::npos ? out.size() : close + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n') out[i] = ' ';
            // i already stands just past the comment, and the outer loop is about to add one.
            --i;
        }
    }
    return out;
}

// A parsed file. The fast parser reads content; when it refuses a file, the
// slower one reads it again to say where and why.
struct Document {
    // The parser owns the memory that root points into, so the two live together and the Document
    // must outlast each Element taken from it.
    simdjson::dom::parser parser;
    Element root;
};

std::unique_ptr<Document> ParseDocument(const std::string& text, const std::string& file) {
    // Must come before both parsers: the slower one below is handed the same text, so the depth
    // and number limits have to hold for it too.
    if (auto trouble = JsonTroubleLine(text, file)) throw LoadError(*trouble);
    auto doc = std::make_unique<Document>();
    const std::string clean = BlankComments(text);
    auto parsed = doc->parser.parse(clean);
    if (!parsed.error()) {
        doc->root = parsed.value();
        return doc;
    }
    try {
        // Run for its exception alone; the parsed value is dropped. It gets the original text and
        // skips the comments itself.
        [[maybe_unused]] const json ignored = json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // nlohmann's message carries its own position prefix; keep just the reason.
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        // nlohmann counts bytes from 1 and LineAndColumn takes an offset from 0, so byte 5 becomes
        // offset 4. Zero is kept as it is to avoid wrapping round.
        throw LoadError(file + ":" + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + EscapeUntrusted(what, 200));
    } catch (const json::exception& e) {
        throw LoadError(file + ": not valid JSON (" + EscapeUntrusted(e.what(), 200) + ")");
    }
    // Reached when the slower parser accepts what the fast one refused; then there is a reason to
    // give but no position.
    throw LoadError(file + ": not valid JSON (" + simdjson::error_message(parsed.error()) + ")");
}

// Field values live on as nlohmann values, which the field readers take.
json ToJson(Element e) {
    // Recursion is bounded by the nesting limit that ParseDocument applied to the text. The
    // unchecked getters are sound here because each case has just established the type.
    switch (e.type()) {
        case ElementType::ARRAY: {
            json out = json::array();
            for (Element item : simdjson::dom::array(e.get_array().value_unsafe())) out.push_back(ToJson(item));
            return out;
        }
        case ElementType::OBJECT: {
            json out = json::object();
            // Assignment by key means that a key written twice keeps its last value.
            for (auto field : simdjson::dom::object(e.get_object().value_unsafe())) out[std::string(field.key)] = ToJson(field.value);
            return out;
        }
        case ElementType::INT64: return e.get_int64().value_unsafe();
        case ElementType::UINT64: return e.get_uint64().value_unsafe();
        case ElementType::DOUBLE: return e.get_double().value_unsafe();
        case ElementType::STRING: return std::string(e.get_string().value_unsafe());
        case ElementType::BOOL: return e.get_bool().value_unsafe();
        case ElementType::NULL_VALUE: return nullptr;
    }
    return nullptr;
}

// By value: value_unsafe() on a temporary result hands out a reference to that
// temporary, which a range-for would keep past its end.
simdjson::dom::object ObjectOf(Element e) { return simdjson::dom::object(e.get_object().value_unsafe()); }
simdjson::dom::array ArrayOf(Element e) { return simdjson::dom::array(e.get_array().value_unsafe()); }

std::string Describe(Element e) { return DescribeJson(ToJson(e)); }
bool IsString(Element e) { return e.type() == ElementType::STRING; }
bool IsNumber(Element e) {
    return e.type() == ElementType::INT64 || e.type() == ElementType::UINT64 || e.type() == ElementType::DOUBLE;
}
// The caller must know that the element is an object, since ObjectOf does not check. That is why
// the calls on list entries below test the type first.
std::optional<Element> Field(Element object, std::string_view key) {
    auto r = ObjectOf(object).at_key(key);
    if (r.error()) return std::nullopt;
    return r.value_unsafe();
}
std::string String(Element e) { return std::string(e.get_string().value_unsafe()); }
std::string NumberText(double d) {
    char text[32];
    // Keeps bounds short in messages: 100000 prints as 100000 and 1000000 as 1e+06.
    std::snprintf(text, sizeof text, "%g", d);
    return text;
}

// A template's error already names the route through the templates inside it;
// past a few levels the middle of that route is left out, the reason kept.
std::string Shortened(const std::string& nested) {
    constexpr size_t kKeep = 200;
    // Up to 400 characters pass unchanged; anything longer comes out as 405, the two ends and the
    // dots between them.
    if (nested.size() <= 2 * kKeep) return nested;
    return nested.substr(0, kKeep) + " ... " + nested.substr(nested.size() - kKeep);
}

// Counts levels including the node itself, so a node without children has depth 1.
size_t TreeDepth(const PrefabNode& n) {
    size_t deepest = 0;
    for (auto& c : n.children) deepest = std::max(deepest, TreeDepth(c));
    return deepest + 1;
}

size_t CountNodes(const PrefabNode& n) {
    size_t count = 1;
    for (auto& c : n.children) count += CountNodes(c);
    return count;
}

// A template's references count from its own root as 0. When that root becomes object 6 of the
// file, a reference to 2 must become 8 to mean the same node.
void ShiftRefs(PrefabNode& n, size_t offset) {
    for (auto& c : n.components)
        for (auto& r : c.refs) r.second += offset;
    for (auto& child : n.children) ShiftRefs(child, offset);
}

// Works in two passes: ParseRoots, AppendRootsOf or ParseNode build the trees, then Check resolves
// references across all of them. One instance serves a scene and its parts, so the object limit
// and the names span them all.
class Parser {
public:
    Parser(Resources& resources, std::string file) : resources_(resources), file_(std::move(file)) {}

    std::vector<PrefabNode> ParseRoots(Element list) {
        std::vector<PrefabNode> roots;
        for (Element j : ArrayOf(list)) roots.push_back(ParseNode(j, ""));
        return roots;
    }

    // A scene part's objects join the scene's own (names and references are
    // shared), but errors name the part's file.
    void AppendRootsOf(Element list, const std::string& file, std::vector<PrefabNode>& roots) {
        // ParseNode puts file_ into its messages, so the name is swapped for the length of this
        // part. A throw skips the swap back, but it also ends the load and this parser with it.
        std::string scene = std::exchange(file_, file);
        for (Element j : ArrayOf(list)) roots.push_back(ParseNode(j, ""));
        file_ = std::move(scene);
    }

    PrefabNode ParseNode(Element j, const std::string& parentPath) {
        if (j.type() != ElementType::OBJECT) {
            const std::string here = parentPath.empty() ? "<root>" : parentPath + "/<unnamed>";
            throw LoadError(file_ + ": object under " + Quote(here) + ": expected an object, got " + Describe(j));
        }
        // Taken before any child is read, which makes the numbers pre-order, the order Index and
        // Builder count in.
        const size_t myIndex = counter_++;
        if (counter_ > limits::kObjects)
            throw LoadError(file_ + ": more than " + std::to_string(limits::kObjects) + " objects in one file");
        // A root is at level 0, so levels 0 to 255 are accepted, 256 in all.
        if (level_ >= limits::kObjectDepth)
            throw LoadError(file_ + ": objects nested deeper than " + std::to_string(limits::kObjectDepth) + " levels");

        PrefabNode node;
        auto nameField = Field(j, "name");
        // A name of the wrong type counts as empty for now and is reported further down, once the
        // path for the message is known.
        std::string name = nameField && IsString(*nameField) ? String(*nameField) : "";
        if (auto t = Field(j, "template")) {
            if (!IsString(*t))
                throw LoadError(file_ + ": object " + Quote(name) + ": field \"template\": expected a resource path (a string), got " + Describe(*t));
            auto tpl = resources_.TryLoad(String(*t));
            if (!tpl) throw LoadError(file_ + ": object " + Quote(name.empty() ? String(*t) : name) + ": " + Shortened(tpl.error()));
            // Both limits are tested before the tree is copied, so templates that multiply one
            // another are refused without first filling memory with the copies.
            if (counter_ + (*tpl)->nodeCount > limits::kObjects)
                throw LoadError(file_ + ": object " + Quote(name.empty() ? String(*t) : name) + ": template " +
                                Quote(String(*t)) + " takes the file past " + std::to_string(limits::kObjects) +
                                " objects");
            // A template 3 levels deep placed at level 10 fills levels 10 to 12, and 10 + 3 is the
            // number compared. The front root is enough, as a template file yields exactly one.
            if (level_ + TreeDepth((*tpl)->roots.front()) > limits::kObjectDepth)
                throw LoadError(file_ + ": object " + Quote(name.empty() ? String(*t) : name) + ": template " +
                                Quote(String(*t)) + " nests objects deeper than " +
                                std::to_string(limits::kObjectDepth) + " levels");
            // A copy, so shifting references and overriding values below leaves the loaded
            // template as it was for its next use. Components come along with their checked mark
            // and recorded references.
            node = (*tpl)->roots.front();
            ShiftRefs(node, myIndex);
            // The template's root already took myIndex, hence the minus one. With index 6 and a
            // template of 4 objects, the counter goes from 7 to 10 and the template owns 6 to 9.
            counter_ += CountNodes(node) - 1;
            if (name.empty()) name = node.name;
        }
        const std::string path = (parentPath.empty() ? "" : parentPath + "/") + (name.empty() ? "<unnamed>" : name);
        // Message prefixes are built only when something is wrong.
        const auto whereOf = [&] { return file_ + ": object " + Quote(path); };

        for (auto field : ObjectOf(j)) {
            bool known = false;
            // Unknown keys are refused before the rest is read, so a misspelt key gives an error
            // rather than a silently missing value.
            for (const char* k : kObjectKeys) known |= field.key == k;
            if (!known) {
                std::string list;
                for (const char* k : kObjectKeys) list += std::string(list.empty() ? "" : ", ") + k;
                throw LoadError(whereOf() + ": unknown key " + Quote(field.key) + " (an object has: " + list + ")");
            }
        }
        if (nameField && !IsString(*nameField))
            throw LoadError(whereOf() + ": field \"name\": expected a string, got " + Describe(*nameField));
        // From here on, keys written beside "template" replace the template's tag, layer, active
        // flag and transform, while absent keys keep them. Mesh, colliders, components and
        // children are added to the template's own instead.
        node.name = name;
        if (auto v = Field(j, "tag")) node.tag = Text(*v, whereOf, "tag");
        if (auto v = Field(j, "layer")) {
            const std::string layer = Text(*v, whereOf, "layer");
            node.layer = Layers::NameToLayer(layer);
            if (node.layer < 0) throw LoadError(whereOf() + ": field \"layer\": no layer " + Quote(layer) + " (declare it in layers.json)");
        }
        if (auto v = Field(j, "active")) {
            if (v->type() != ElementType::BOOL) throw LoadError(whereOf() + ": field \"active\": expected a boolean, got " + Describe(*v));
            node.active = v->get_bool().value_unsafe();
        }
        if (auto v = Field(j, "position")) node.position = Vector(*v, whereOf, "position", limits::kCoordinate);
        if (auto v = Field(j, "rotation")) node.rotation = Vector(*v, whereOf, "rotation", 1e6);
        if (auto v = Field(j, "scale")) node.scale = Vector(*v, whereOf, "scale", limits::kScale);

        // Shorthand for a MeshRenderer component. It joins the same list ahead of the colliders
        // and components, and Builder adds components in list order.
        if (auto v = Field(j, "mesh")) AddComponent(node, "MeshRenderer", *v, whereOf, {});
        if (auto v = Field(j, "colliders")) {
            if (v->type() != ElementType::ARRAY) throw LoadError(whereOf() + ": field \"colliders\": expected a list, got " + Describe(*v));
            for (Element c : ArrayOf(*v)) {
                auto shape = c.type() == ElementType::OBJECT ? Field(c, "shape") : std::nullopt;
                static const std::unordered_map<std::string, std::string> byShape = {
                    {"box", "BoxCollider"}, {"sphere", "SphereCollider"}, {"capsule", "CapsuleCollider"}, {"mesh", "MeshCollider"}};
                // A missing shape, one that is not a string and an unknown one all end at
                // byShape.end(), so a single message covers them.
                auto type = shape && IsString(*shape) ? byShape.find(String(*shape)) : byShape.end();
                if (type == byShape.end())
                    throw LoadError(whereOf() + ": collider: field \"shape\": expected one of box, sphere, capsule, mesh, got " + (shape ? Describe(*shape) : std::string("nothing")));
                // "shape" only picks the type. It is held back from the stored fields, or
                // ReadFields would look for a field of that name.
                AddComponent(node, type->second, c, whereOf, {"shape"});
            }
        }
        if (auto v = Field(j, "components")) {
            if (v->type() != ElementType::ARRAY) throw LoadError(whereOf() + ": field \"components\": expected a list, got " + Describe(*v));
            for (Element c : ArrayOf(*v)) {
                auto type = c.type() == ElementType::OBJECT ? Field(c, "type") : std::nullopt;
                if (!type || !IsString(*type))
                    throw LoadError(whereOf() + ": component: expected an object with a \"type\" name, got " + Describe(c));
                AddComponent(node, String(*type), c, whereOf, {"type"});
            }
        }
        if (auto v = Field(j, "children")) {
            if (v->type() != ElementType::ARRAY) throw LoadError(whereOf() + ": field \"children\": expected a list, got " + Describe(*v));
            ++level_;
            // Appended after any children from a template, so the template's indexes stay put: if
            // it owns 6 to 9, the first child written here is 10.
            for (Element c : ArrayOf(*v)) node.children.push_back(ParseNode(c, path));
            --level_;
        }
        return node;
    }

    // Checks every component written in this file, now that all objects are known.
    void Check(std::vector<PrefabNode>& roots) {
        // All roots are indexed before any is checked, so a reference may point forward to an
        // object later in the file or in another root. The nodes are kept by address, so the trees
        // must not be moved or resized from here on.
        size_t next = 0;
        for (auto& r : roots) Index(r, "", next);
        for (auto& r : roots) CheckNode(r, "");
    }

private:
    template <class Where>
    std::string Text(Element v, const Where& where, const char* field) {
        if (!IsString(v)) throw LoadError(where() + ": field \"" + field + "\": expected a string, got " + Describe(v));
        return String(v);
    }
    template <class Where>
    Vec3 Vector(Element v, const Where& where, const char* field, double bound) {
        // The type test must come first, as ArrayOf does not check it.
        bool ok = v.type() == ElementType::ARRAY && ArrayOf(v).size() == 3;
        Vec3 out{0.f};
        if (ok) {
            int i = 0;
            for (Element x : ArrayOf(v)) {
                // Once one entry is not a number the rest are skipped, and the general message
                // after the loop reports it. A number out of bounds throws at once with the
                // permitted range.
                ok = ok && IsNumber(x);
                if (ok) {
                    // get_double also converts whole numbers, so 3 is as good as 3.0.
                    const double d = x.get_double().value_unsafe();
                    if (!(std::abs(d) <= bound))
                        throw LoadError(where() + ": field \"" + field + "\": expected numbers between " +
                                        NumberText(-bound) + " and " + NumberText(bound) + ", got " + Describe(v));
                    out[i] = static_cast<float>(d);
                }
                ++i;
            }
        }
        if (!ok) throw LoadError(where() + ": field \"" + field + "\": expected a list of 3 numbers, got " + Describe(v));
        return out;
    }

    template <class Where>
    void AddComponent(PrefabNode& node, const std::string& typeName, Element values, const Where& where,
                      std::initializer_list<const char*> reserved) {
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) throw LoadError(where() + ": unknown component type " + Quote(typeName));
        if (values.type() != ElementType::OBJECT)
            throw LoadError(where() + ": component " + Quote(typeName) + ": expected an object of field values, got " + Describe(values));
        PrefabComponent c;
        c.type = type;
        c.fields = json::object();
        for (auto field : ObjectOf(values)) {
            // "enabled" is valid on any component and lives beside the fields, not among them;
            // Builder applies it with SetEnabled.
            if (field.key == "enabled") {
                if (field.value.type() != ElementType::BOOL)
                    throw LoadError(where() + ": component " + Quote(typeName) + ": field \"enabled\": expected a boolean, got " + Describe(field.value));
                c.enabled = field.value.get_bool().value_unsafe();
                continue;
            }
            bool isReserved = false;
            for (const char* k : reserved) isReserved |= field.key == k;
            // Reserved keys are dropped here, so ReadFields can be called later without naming
            // any.
            if (!isReserved) c.fields[std::string(field.key)] = ToJson(field.value);
        }
        node.components.push_back(std::move(c));
    }

    // A reference names an object by its path from a root of the file, or by its
    // name (the first object of that name in file order).
    void Index(const PrefabNode& n, const std::string& parent, size_t& next) {
        const std::string path = parent.empty() ? n.name : parent + "/" + n.name;
        const size_t index = next++;
        // emplace leaves an existing entry alone, so of two objects with the same path the first
        // in file order wins.
        byPath_.emplace(path, index);
        byName_.emplace(n.name, index);  // keeps the first
        nodes_.push_back(&n);
        for (auto& c : n.children) Index(c, path, next);
    }

    // Whether an object described in the file will have a component of the wanted type.
    static bool Carries(const PrefabNode& n, bool (*wants)(const Component&)) {
        // The test takes a live component, so one is created for the length of the condition and
        // then dropped.
        for (const auto& c : n.components)
            if (wants(*c.type->create())) return true;
        return false;
    }

    void CheckNode(PrefabNode& n, const std::string& parent) {
        const std::string path = parent.empty() ? n.name : parent + "/" + n.name;
        for (auto& c : n.components) {
            // Components from a template were checked against the template's own objects. Skipping
            // them keeps "Door" inside a template meaning that template's Door, even when this
            // file has another one first, and keeps its references from being recorded twice.
            if (c.checked) continue;
            auto throwaway = c.type->create();
            RefResolver resolve = [&](const std::string& key, bool (*wants)(const Component&), GameObject*&) {
                // "House/Door" is looked up among full paths from a root, "Door" among names. A
                // partial path that does not begin at a root is not found.
                const auto& map = key.find('/') != std::string::npos ? byPath_ : byName_;
                auto it = map.find(key);
                if (it == map.end()) return RefResult::NoObject;
                // No objects exist yet, so the target stays unset and the answer comes from the
                // described component types alone.
                if (wants && !Carries(*nodes_[it->second], wants)) return RefResult::NoComponent;
                // The text is kept with the index, so Builder can repeat the lookup without these
                // maps.
                c.refs.emplace_back(key, it->second);
                return RefResult::Found;
            };
            const std::string where = file_ + ": object " + Quote(path) + ": component " + Quote(c.type->name);
            // The same reader runs again when the objects are built, so wrong types, unknown
            // fields and failed validation surface while the file is loaded.
            ReadFields(*throwaway, c.fields, where, resolve);
            if (auto* button = dynamic_cast<const Button*>(throwaway.get())) CheckButton(*button, c, n, path, where);
            c.checked = true;
        }
        for (auto& child : n.children) CheckNode(child, path);
    }

    // A click names its target's component and operation as text: both must be there.
    void CheckButton(const Button& button, const PrefabComponent& c, const PrefabNode& self, const std::string& selfPath,
                     const std::string& where) const {
        // With no target written, the click acts on the button's own object.
        const PrefabNode* target = &self;
        std::string targetPath = selfPath;
        if (auto t = c.fields.find("target"); t != c.fields.end() && t->is_string() && !t->get<std::string>().empty()) {
            targetPath = t->get<std::string>();
            // ReadFields has just recorded the target among these references, so its index is at
            // hand. This is why the button check follows the field reading.
            for (const auto& [key, index] : c.refs)
                if (key == targetPath) target = nodes_[index];
        }
        std::vector<const TypeInfo*> types;
        for (const auto& tc : target->components) types.push_back(tc.type);
        if (auto problem = button.CheckBinding(targetPath, types)) throw LoadError(where + ": " + *problem);
    }

    Resources& resources_;
    std::string file_;
    // The next pre-order index to hand out, and the number of objects so far with templates
    // expanded.
    size_t counter_ = 0;
    size_t level_ = 0;  // how deep the object being read sits below a root
    std::unordered_map<std::string, size_t> byPath_, byName_;
    std::vector<const PrefabNode*> nodes_;  // by pre-order index
};

std::string ReadFile(const std::filesystem::path& file) {
    // Only a regular file of a sane size: a pipe or a device would block or never end.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // A missing file passes both tests and is reported below, when it cannot be opened.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw LoadError(QuoteUntrusted(file.string()) + ": not a regular file");
    // If the size cannot be read, file_size returns the largest value there is, so the file is
    // refused here as well.
    if (!ec && std::filesystem::is_regular_file(status) && std::filesystem::file_size(file, ec) > limits::kFileBytes)
        throw LoadError(QuoteUntrusted(file.string()) + ": larger than " + std::to_string(limits::kFileBytes >> 20) + " MB");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot open the file (missing or unreadable)");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A big scene is written as several files, one per concern ("game/Grandfather.json"
// beside "game.json"), each { "objects": [...] }. Part names are relative to the
// scene's folder and may not leave it.
void AppendParts(Element list, const std::string& file, Parser& parser, std::vector<PrefabNode>& roots) {
    if (list.type() != ElementType::ARRAY)
        throw LoadError(file + ": field \"parts\": expected a list of file names, got " + Describe(list));
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    for (Element entry : ArrayOf(list)) {
        if (entry.type() != ElementType::STRING)
            throw LoadError(file + ": field \"parts\": expected a file name, got " + Describe(entry));
        const std::filesystem::path part(String(entry));
        bool leaves = part.is_absolute() || part.extension() != ".json";
        // Any ".." step is refused, even in a path like "a/../b.json" that would end up inside the
        // folder.
        for (const auto& step : part) leaves = leaves || step == "..";
        if (leaves)
            throw LoadError(file + ": part " + Quote(part.generic_string()) +
                            ": expected a .json file name inside the scene's folder");
        const std::string partFile = (folder / part).generic_string();
        // The document has to live until AppendRootsOf has copied what it needs into nodes.
        auto doc = ParseDocument(ReadFile(folder / part), partFile);
        const Element proot = doc->root;
        if (proot.type() != ElementType::OBJECT)
            throw LoadError(partFile + ": expected a scene part { \"objects\": [...] }, got " + Describe(proot));
        for (auto field : ObjectOf(proot))
            if (field.key != "objects")
                throw LoadError(partFile + ": unknown key " + Quote(field.key) + " (a scene part has: objects)");
        // Required in a part, unlike in a scene, where "objects" may be left out.
        auto o = Field(proot, "objects");
        if (!o || o->type() != ElementType::ARRAY)
            throw LoadError(partFile + ": field \"objects\": expected a list");
        parser.AppendRootsOf(*o, partFile, roots);
    }
}

Prefab::ParseResult ParseScene(const std::string& text, const std::string& file, const std::string& name,
                               Resources& resources) {
    try {
        auto doc = ParseDocument(text, file);
        const Element root = doc->root;
        if (root.type() != ElementType::OBJECT)
            throw LoadError(file + ": expected a scene object { \"objects\": [...] }, got " + Describe(root));
        for (auto field : ObjectOf(root))
            if (field.key != "objects" && field.key != "settings" && field.key != "house" && field.key != "parts")
                throw LoadError(file + ": unknown key " + Quote(field.key) +
                                " (a scene has: objects, settings, house, parts)");
        auto prefab = std::make_unique<Prefab>();
        prefab->name = name;
        prefab->file = file;
        if (auto s = Field(root, "settings")) {
            if (s->type() != ElementType::OBJECT) throw LoadError(file + ": field \"settings\": expected an object, got " + Describe(*s));
            prefab->settings = ToJson(*s);
            if (auto problem = CheckSceneSettings(prefab->settings)) throw LoadError(file + ": settings " + *problem);
        }
        // Shared with the parts, so numbering runs on from the scene's own objects into theirs.
        Parser parser(resources, file);
        if (auto o = Field(root, "objects")) {
            if (o->type() != ElementType::ARRAY) throw LoadError(file + ": field \"objects\": expected a list, got " + Describe(*o));
            prefab->roots = parser.ParseRoots(*o);
        }
        if (auto p = Field(root, "parts")) AppendParts(*p, file, parser, prefab->roots);
        // The house goes after the objects written by hand, so a name looked up
        // at run time finds those before any generated piece.
        if (auto h = Field(root, "house")) prefab->roots.push_back(greybox::ExpandHouse(ToJson(*h), file));
        // Comes after the last root is added: references may cross between objects, parts and
        // house, and Check keeps pointers into this vector.
        parser.Check(prefab->roots);
        // Counted afresh, because the house's pieces did not pass through the parser's counter.
        for (auto& r : prefab->roots) prefab->nodeCount += CountNodes(r);
        if (prefab->nodeCount > limits::kObjects)
            throw LoadError(file + ": more than " + std::to_string(limits::kObjects) + " objects with the house");
        return prefab;
    } catch (const LoadError& e) {
        // Only LoadError becomes a result; an exception of another kind still reaches the caller.
        return Error{e.what()};
    }
}

}  // namespace

Prefab::ParseResult Prefab::ParseSceneFile(const std::filesystem::path& file, const std::string& name,
                                           Resources& resources) {
    try {
        // ReadFile throws before ParseScene's own handler is in place, hence the outer try.
        return ParseScene(ReadFile(file), file.string(), name, resources);
    } catch (const LoadError& e) {
        return Error{e.what()};
    }
}

Prefab::ParseResult Prefab::ParseSceneText(const std::string& text, const std::string& file, const std::string& name,
                                           Resources& resources) {
    return ParseScene(text, file, name, resources);
}

Prefab::ParseResult Prefab::ParseTemplateFile(const std::filesystem::path& file, const std::string& name,
                                              Resources& resources) {
    try {
        const std::string display = file.string();
        auto doc = ParseDocument(ReadFile(file), display);
        auto prefab = std::make_unique<Prefab>();
        prefab->name = name;
        prefab->file = display;
        Parser parser(resources, display);
        // The whole document is one object, with no "objects" list around it. Its index is 0,
        // which ShiftRefs counts on when the template is placed in another file.
        prefab->roots.push_back(parser.ParseNode(doc->root, ""));
        parser.Check(prefab->roots);
        // Stored so that a file using this template can test the object limit before copying the
        // tree.
        prefab->nodeCount = CountNodes(prefab->roots.front());
        return prefab;
    } catch (const LoadError& e) {
        return Error{e.what()};
    }
}

// ---------------------------------------------------------------- building

namespace {

// Works in two steps: Build creates all objects and components, then ApplyFields fills them,
// because a field may refer to an object that comes later. It keeps pointers into the Prefab,
// which must stay alive and unchanged until both are done.
struct Builder {
    World& world;
    std::vector<GameObject*> objects;  // pre-order, as the refs count
    std::vector<std::pair<Component*, const PrefabComponent*>> pending;

    GameObject* Build(const PrefabNode& n, GameObject* parent) {
        GameObject* go = world.CreateUnplaced(n.name);
        // Added before the children are built, so a position in this list equals the index Parser
        // recorded.
        objects.push_back(go);
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        go->SetActive(n.active);
        Transform& t = go->transform();
        // Parented before the pose is set, so the file's values have the last word over anything
        // SetParent does to it.
        if (parent) t.SetParent(&parent->transform(), false);
        t.SetLocalPosition(n.position);
        t.SetLocalEulerAngles(n.rotation);
        t.SetLocalScale(n.scale);
        for (const auto& c : n.components) {
            // Added asleep because its fields are still unset; waking is left to World::Place.
            Component* comp = go->AddComponentAsleep(*c.type);
            comp->SetEnabled(c.enabled);
            pending.emplace_back(comp, &c);
        }
        for (const auto& child : n.children) Build(child, go);
        return go;
    }

    void ApplyFields() {
        for (auto& [comp, desc] : pending) {
            const PrefabComponent& d = *desc;
            RefResolver resolve = [&](const std::string& key, bool (*)(const Component&), GameObject*& target) {
                // The component type is not tested again, since Check did so when the reference
                // was recorded.
                for (auto& [text, index] : d.refs)
                    if (text == key) {
                        // All objects and their components exist by now, so even a reference to a
                        // later sibling finds its target here.
                        target = objects[index];
                        return RefResult::Found;
                    }
                return RefResult::NoObject;
            };
            // The file was checked when it was read; this cannot fail on its data.
            ReadFields(*comp, d.fields, d.type->name, resolve);
        }
    }
};

}  // namespace

GameObject* BuildPrefab(World& world, const Prefab& prefab) {
    // A scene may have no objects at all, so there may be no root to build.
    if (prefab.roots.empty()) return nullptr;
    Builder b{world, {}, {}};
    b.objects.reserve(prefab.nodeCount);
    GameObject* root = b.Build(prefab.roots.front(), nullptr);
    b.ApplyFields();
    // The tree is filled but not yet in the world; the caller has to pass it to World::Place.
    return root;
}

std::vector<GameObject*> BuildPrefabRoots(World& world, const Prefab& prefab) {
    // One builder for all roots, because indexes run on across them: if the first root holds 5
    // objects, the second root is index 5. A builder for each root would make its references land
    // on the wrong objects.
    Builder b{world, {}, {}};
    b.objects.reserve(prefab.nodeCount);
    std::vector<GameObject*> roots;
    for (const auto& r : prefab.roots) roots.push_back(b.Build(r, nullptr));
    // Waits for the last root, as a field in the first may refer to an object in any other.
    b.ApplyFields();
    return roots;
}

}  // namespace engine
