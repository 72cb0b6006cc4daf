#include "engine/render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

struct Registry {
    std::string dir;
    std::unique_ptr<IImageLoader> loader = std::make_unique<StbImageLoader>();
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    std::set<std::string> missing;
    std::vector<std::unique_ptr<Sprite>> replaced;  // kept alive: someone may still point at them
    bool metaRead = false;
    nlohmann::json meta = nlohmann::json::object();
    std::uint64_t nextId = 1;
    std::vector<std::uint64_t> retired;
};

Registry& R() {
    static Registry r;
    return r;
}

std::string FileName(const std::string& name) {
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) return name;
    return name + ".png";
}

const nlohmann::json& Meta() {
    Registry& r = R();
    if (!r.metaRead) {
        r.metaRead = true;
        std::string path = Sprites::Directory() + "/sprite_meta.json";
        std::ifstream in(path);
        if (in) {
            try {
                r.meta = nlohmann::json::parse(in);
                if (!r.meta.is_object()) throw std::runtime_error("top level is not an object");
            } catch (const std::exception& e) {
                Log::Error("Sprites: " + path + " is unreadable (" + e.what() + "); using default pivots");
                r.meta = nlohmann::json::object();
            }
        }
    }
    return r.meta;
}

void ApplyMeta(Sprite& s, const nlohmann::json& m) {
    try {
        if (m.contains("pivot")) s.pivot = {m["pivot"].at(0).get<float>(), m["pivot"].at(1).get<float>()};
        if (m.contains("ppu")) {
            float ppu = m["ppu"].get<float>();
            if (ppu > 0) s.pixelsPerUnit = ppu;
        }
        if (m.contains("border")) {
            auto& b = m["border"];
            s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
        }
    } catch (const std::exception& e) {
        Log::Error("Sprites: bad metadata for " + s.name + ": " + e.what());
    }
}

}  // namespace

const ImageData* Sprite::Pixels() const {
    if (pixels_) return pixels_.get();
    if (decodeFailed_ || path.empty()) return nullptr;
    std::string error;
    auto img = Sprites::Loader().Load(path, error);
    if (!img) {
        decodeFailed_ = true;
        Log::Error("Sprites: cannot decode " + path + ": " + error);
        return nullptr;
    }
    pixels_ = std::make_shared<ImageData>(std::move(*img));
    return pixels_.get();
}

const Sprite* Sprites::Get(const std::string& name) {
    if (name.empty()) return nullptr;
    Registry& r = R();
    std::string file = FileName(name);
    auto it = r.sprites.find(file);
    if (it != r.sprites.end()) return it->second.get();
    if (r.missing.count(file)) return nullptr;
    std::string path = Directory() + "/" + file;
    int w = 0, h = 0;
    if (!Loader().ReadSize(path, w, h)) {
        r.missing.insert(file);
        Log::Warning("Sprites: no sprite " + file + " in " + Directory());
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->name = file;
    s->width = w;
    s->height = h;
    s->path = path;
    s->id = r.nextId++;
    const nlohmann::json& meta = Meta();
    if (auto m = meta.find(file); m != meta.end() && m->is_object()) ApplyMeta(*s, *m);
    const Sprite* raw = s.get();
    r.sprites[file] = std::move(s);
    return raw;
}

const Sprite* Sprites::Create(const std::string& name, ImageData pixels, Vec2 pivot, float pixelsPerUnit) {
    Registry& r = R();
    auto s = std::make_unique<Sprite>();
    s->name = name;
    s->width = pixels.width;
    s->height = pixels.height;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->id = r.nextId++;
    s->pixels_ = std::make_shared<ImageData>(std::move(pixels));
    const Sprite* raw = s.get();
    r.missing.erase(name);
    if (auto it = r.sprites.find(name); it != r.sprites.end()) {
        r.retired.push_back(it->second->id);
        r.replaced.push_back(std::move(it->second));
    }
    r.sprites[name] = std::move(s);
    return raw;
}

void Sprites::SetDirectory(const std::string& dir) {
    Registry& r = R();
    if (r.dir == dir) return;
    r.dir = dir;
    r.metaRead = false;
    r.missing.clear();
}

std::string Sprites::Directory() {
    Registry& r = R();
    return r.dir.empty() ? Paths::ContentPath() + "/sprites" : r.dir;
}

void Sprites::SetImageLoader(std::unique_ptr<IImageLoader> loader) {
    R().loader = loader ? std::move(loader) : std::make_unique<StbImageLoader>();
}
IImageLoader& Sprites::Loader() { return *R().loader; }

std::vector<std::uint64_t> Sprites::TakeRetiredIds() {
    std::vector<std::uint64_t> out;
    out.swap(R().retired);
    return out;
}

int Sprites::ReleaseDecodedPixels() {
    int released = 0;
    for (auto& [name, sprite] : R().sprites)
        if (!sprite->path.empty() && sprite->pixels_) {
            sprite->pixels_.reset();
            ++released;
        }
    return released;
}

void Sprites::ResetForTests() {
    Registry& r = R();
    // Ids stay unique across resets: renderers may outlive the registry's contents.
    std::uint64_t next = r.nextId;
    std::vector<std::uint64_t> retired = std::move(r.retired);
    for (auto& [name, s] : r.sprites) retired.push_back(s->id);
    for (auto& s : r.replaced) retired.push_back(s->id);
    r = Registry{};
    r.nextId = next;
    r.retired = std::move(retired);
}

}  // namespace engine
