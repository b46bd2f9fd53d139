#include "engine/data/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {

using nlohmann::json;

namespace {

const char* const kObjectKeys[] = {"name",  "tag",  "layer",     "active",     "position",   "rotation",
                                   "scale", "mesh", "colliders", "components", "children", "template"};

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

json ParseJson(const std::string& text, const std::string& file) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // nlohmann's message carries its own position prefix; keep just the reason.
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        throw LoadError(file + ":" + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + what);
    }
}

size_t CountNodes(const PrefabNode& n) {
    size_t count = 1;
    for (auto& c : n.children) count += CountNodes(c);
    return count;
}

void ShiftRefs(PrefabNode& n, size_t offset) {
    for (auto& c : n.components)
        for (auto& r : c.refs) r.second += offset;
    for (auto& child : n.children) ShiftRefs(child, offset);
}

class Parser {
public:
    Parser(Resources& resources, std::string file) : resources_(resources), file_(std::move(file)) {}

    // Takes the document apart: component values are moved into the prefab.
    std::vector<PrefabNode> ParseRoots(json& list) {
        std::vector<PrefabNode> roots;
        for (auto& j : list) roots.push_back(ParseNode(j, ""));
        return roots;
    }

    PrefabNode ParseNode(json& j, const std::string& parentPath) {
        const std::string here = parentPath.empty() ? "<root>" : parentPath + "/<unnamed>";
        if (!j.is_object()) throw LoadError(file_ + ": object under " + Quote(here) + ": expected an object, got " + DescribeJson(j));
        const size_t myIndex = counter_++;

        PrefabNode node;
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) throw LoadError(file_ + ": object " + Quote(name) + ": field \"template\": expected a resource path (a string), got " + DescribeJson(*t));
            std::string error;
            const Prefab* tpl = resources_.Load(t->get<std::string>(), error);
            if (!tpl) throw LoadError(file_ + ": object " + Quote(name.empty() ? t->get<std::string>() : name) + ": " + error);
            node = tpl->roots.front();
            ShiftRefs(node, myIndex);
            counter_ += CountNodes(node) - 1;
            if (name.empty()) name = node.name;
        }
        const std::string path = (parentPath.empty() ? "" : parentPath + "/") + (name.empty() ? "<unnamed>" : name);
        // Message prefixes are built only when something is wrong.
        const auto whereOf = [&] { return file_ + ": object " + Quote(path); };

        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : kObjectKeys) known |= it.key() == k;
            if (!known) {
                std::string list;
                for (const char* k : kObjectKeys) list += std::string(list.empty() ? "" : ", ") + k;
                throw LoadError(whereOf() + ": unknown key " + Quote(it.key()) + " (an object has: " + list + ")");
            }
        }
        node.name = name;
        if (auto it = j.find("tag"); it != j.end()) node.tag = String(*it, whereOf, "tag");
        if (auto it = j.find("layer"); it != j.end()) {
            const std::string layer = String(*it, whereOf, "layer");
            node.layer = Layers::NameToLayer(layer);
            if (node.layer < 0) throw LoadError(whereOf() + ": field \"layer\": no layer " + Quote(layer) + " (declare it in layers.json)");
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) throw LoadError(whereOf() + ": field \"active\": expected a boolean, got " + DescribeJson(*it));
            node.active = it->get<bool>();
        }
        if (auto it = j.find("position"); it != j.end()) node.position = Vector(*it, whereOf, "position");
        if (auto it = j.find("rotation"); it != j.end()) node.rotation = Vector(*it, whereOf, "rotation");
        if (auto it = j.find("scale"); it != j.end()) node.scale = Vector(*it, whereOf, "scale");

        if (auto it = j.find("mesh"); it != j.end()) AddComponent(node, "MeshRenderer", *it, whereOf, {});
        if (auto it = j.find("colliders"); it != j.end()) {
            if (!it->is_array()) throw LoadError(whereOf() + ": field \"colliders\": expected a list, got " + DescribeJson(*it));
            for (auto& c : *it) {
                const std::string shape = c.is_object() && c.contains("shape") && c["shape"].is_string() ? c["shape"].get<std::string>() : "";
                static const std::unordered_map<std::string, std::string> byShape = {
                    {"box", "BoxCollider"}, {"sphere", "SphereCollider"}, {"capsule", "CapsuleCollider"}, {"mesh", "MeshCollider"}};
                auto type = byShape.find(shape);
                if (type == byShape.end())
                    throw LoadError(whereOf() + ": collider: field \"shape\": expected one of box, sphere, capsule, mesh, got " + (c.is_object() && c.contains("shape") ? DescribeJson(c["shape"]) : std::string("nothing")));
                AddComponent(node, type->second, c, whereOf, {"shape"});
            }
        }
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) throw LoadError(whereOf() + ": field \"components\": expected a list, got " + DescribeJson(*it));
            for (auto& c : *it) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    throw LoadError(whereOf() + ": component: expected an object with a \"type\" name, got " + DescribeJson(c));
                AddComponent(node, c["type"].get<std::string>(), c, whereOf, {"type"});
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) throw LoadError(whereOf() + ": field \"children\": expected a list, got " + DescribeJson(*it));
            for (auto& c : *it) node.children.push_back(ParseNode(c, path));
        }
        return node;
    }

    // Checks every component written in this file, now that all objects are known.
    void Check(std::vector<PrefabNode>& roots) {
        size_t next = 0;
        for (auto& r : roots) Index(r, "", next);
        for (auto& r : roots) CheckNode(r, "");
    }

private:
    template <class Where>
    std::string String(const json& v, const Where& where, const char* field) {
        if (!v.is_string()) throw LoadError(where() + ": field \"" + field + "\": expected a string, got " + DescribeJson(v));
        return v.get<std::string>();
    }
    template <class Where>
    Vec3 Vector(const json& v, const Where& where, const char* field) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw LoadError(where() + ": field \"" + field + "\": expected a list of 3 numbers, got " + DescribeJson(v));
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    template <class Where>
    void AddComponent(PrefabNode& node, const std::string& typeName, json& values, const Where& where,
                      std::initializer_list<const char*> reserved) {
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) throw LoadError(where() + ": unknown component type " + Quote(typeName));
        PrefabComponent c;
        c.type = type;
        if (auto e = values.find("enabled"); e != values.end()) {
            if (!e->is_boolean())
                throw LoadError(where() + ": component " + Quote(typeName) + ": field \"enabled\": expected a boolean, got " + DescribeJson(*e));
            c.enabled = e->get<bool>();
        }
        c.fields = std::move(values);
        for (const char* k : reserved) c.fields.erase(k);
        c.fields.erase("enabled");
        node.components.push_back(std::move(c));
    }

    // A reference names an object by its path from a root of the file, or by its
    // name (the first object of that name in file order).
    void Index(const PrefabNode& n, const std::string& parent, size_t& next) {
        const std::string path = parent.empty() ? n.name : parent + "/" + n.name;
        const size_t index = next++;
        byPath_.emplace(path, index);
        byName_.emplace(n.name, index);  // keeps the first
        for (auto& c : n.children) Index(c, path, next);
    }

    void CheckNode(PrefabNode& n, const std::string& parent) {
        const std::string path = parent.empty() ? n.name : parent + "/" + n.name;
        for (auto& c : n.components) {
            if (c.checked) continue;
            auto throwaway = c.type->create();
            RefResolver resolve = [&](const std::string& key, GameObject*&) {
                const auto& map = key.find('/') != std::string::npos ? byPath_ : byName_;
                auto it = map.find(key);
                if (it == map.end()) return false;
                c.refs.emplace_back(key, it->second);
                return true;
            };
            ReadFields(*throwaway, c.fields, file_ + ": object " + Quote(path) + ": component " + Quote(c.type->name), resolve);
            c.checked = true;
        }
        for (auto& child : n.children) CheckNode(child, path);
    }

    Resources& resources_;
    std::string file_;
    size_t counter_ = 0;
    std::unordered_map<std::string, size_t> byPath_, byName_;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot open the file (missing or unreadable)");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Prefab::ParseResult ParseScene(const std::string& text, const std::string& file, const std::string& name,
                               Resources& resources) {
    Prefab::ParseResult result;
    try {
        json doc = ParseJson(text, file);
        if (!doc.is_object()) throw LoadError(file + ": expected a scene object { \"objects\": [...] }, got " + DescribeJson(doc));
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings")
                throw LoadError(file + ": unknown key " + Quote(it.key()) + " (a scene has: objects, settings)");
        auto prefab = std::make_unique<Prefab>();
        prefab->name = name;
        prefab->file = file;
        if (auto s = doc.find("settings"); s != doc.end()) {
            if (!s->is_object()) throw LoadError(file + ": field \"settings\": expected an object, got " + DescribeJson(*s));
            prefab->settings = *s;
        }
        Parser parser(resources, file);
        if (auto o = doc.find("objects"); o != doc.end()) {
            if (!o->is_array()) throw LoadError(file + ": field \"objects\": expected a list, got " + DescribeJson(*o));
            prefab->roots = parser.ParseRoots(*o);
        }
        parser.Check(prefab->roots);
        for (auto& r : prefab->roots) prefab->nodeCount += CountNodes(r);
        result.prefab = std::move(prefab);
    } catch (const LoadError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace

Prefab::ParseResult Prefab::ParseSceneFile(const std::filesystem::path& file, const std::string& name,
                                           Resources& resources) {
    try {
        return ParseScene(ReadFile(file), file.string(), name, resources);
    } catch (const LoadError& e) {
        return {nullptr, e.what()};
    }
}

Prefab::ParseResult Prefab::ParseSceneText(const std::string& text, const std::string& file, const std::string& name,
                                           Resources& resources) {
    return ParseScene(text, file, name, resources);
}

Prefab::ParseResult Prefab::ParseTemplateFile(const std::filesystem::path& file, const std::string& name,
                                              Resources& resources) {
    ParseResult result;
    try {
        const std::string display = file.string();
        json doc = ParseJson(ReadFile(file), display);
        auto prefab = std::make_unique<Prefab>();
        prefab->name = name;
        prefab->file = display;
        Parser parser(resources, display);
        prefab->roots.push_back(parser.ParseNode(doc, ""));
        parser.Check(prefab->roots);
        prefab->nodeCount = CountNodes(prefab->roots.front());
        result.prefab = std::move(prefab);
    } catch (const LoadError& e) {
        result.error = e.what();
    }
    return result;
}

// ---------------------------------------------------------------- building

namespace {

struct Builder {
    World& world;
    std::vector<GameObject*> objects;  // pre-order, as the refs count
    std::vector<std::pair<Component*, const PrefabComponent*>> pending;

    GameObject* Build(const PrefabNode& n, GameObject* parent) {
        GameObject* go = world.CreateUnplaced(n.name);
        objects.push_back(go);
        go->SetTag(n.tag);
        go->SetLayer(n.layer);
        go->SetActive(n.active);
        Transform& t = go->transform();
        if (parent) t.SetParent(&parent->transform(), false);
        t.SetLocalPosition(n.position);
        t.SetLocalEulerAngles(n.rotation);
        t.SetLocalScale(n.scale);
        for (const auto& c : n.components) {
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
            RefResolver resolve = [&](const std::string& key, GameObject*& target) {
                for (auto& [text, index] : d.refs)
                    if (text == key) {
                        target = objects[index];
                        return true;
                    }
                return false;
            };
            // The file was checked when it was read; this cannot fail on its data.
            ReadFields(*comp, d.fields, d.type->name, resolve);
        }
    }
};

}  // namespace

GameObject* BuildPrefab(World& world, const Prefab& prefab) {
    if (prefab.roots.empty()) return nullptr;
    Builder b{world, {}, {}};
    b.objects.reserve(prefab.nodeCount);
    GameObject* root = b.Build(prefab.roots.front(), nullptr);
    b.ApplyFields();
    return root;
}

std::vector<GameObject*> BuildPrefabRoots(World& world, const Prefab& prefab) {
    Builder b{world, {}, {}};
    b.objects.reserve(prefab.nodeCount);
    std::vector<GameObject*> roots;
    for (const auto& r : prefab.roots) roots.push_back(b.Build(r, nullptr));
    b.ApplyFields();
    return roots;
}

}  // namespace engine
