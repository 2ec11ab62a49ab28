/*
 * Builds a JSON snapshot from named callbacks. Adding a section only stores its callback; each
 * Collect() runs them in the order added, so the values are those of that moment. Whatever a
 * callback refers to must therefore live until its section is removed or the dump is no longer
 * collected.
 */
#include "app/StateDump.h"

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

using nlohmann::json;

void StateDump::AddSection(std::string name, Section section)
{
    sections_.emplace_back(std::move(name), std::move(section));
}

void StateDump::RemoveSection(std::string_view name)
{
    // The whole name must match: removing "ads" leaves "ads.native" in place.
    std::erase_if(sections_, [&](const auto& section) { return section.first == name; });
}

json StateDump::Collect() const
{
    json state = json::object();
    for (auto& [name, section] : sections_) {
        // "ads.native": a field added to another wiring's section.
        const auto dot = name.find('.');
        // Only the first dot splits the name. A plain section assigns its whole value, so it would
        // wipe fields set before it, and a field added to a section that gave a number or an array
        // makes json throw.
        if (dot == std::string::npos)
            state[name] = section();
        else
            state[name.substr(0, dot)][name.substr(dot + 1)] = section();
    }
    return state;
}

// The default error handler would throw on bytes that are not UTF-8.
std::string StateDump::Text() const { return Collect().dump(-1, ' ', false, json::error_handler_t::replace); }

namespace {

// path -> value for every live component of type T in the scene.
template <class T, class F>
json ByPath(const World& world, F value, bool disabledToo = false)
{
    json out = json::object();
    // The path is the key, so a second match at the same path replaces the first. `disabledToo`
    // lifts only the IsLive() test; inactive objects are still not visited.
    world.ForEachActive([&](GameObject& o) {
        for (auto& c : o.Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && (t->IsLive() || disabledToo)) out[o.Path()] = value(*t);
    });
    return out;
}

}  // namespace

void AddWorldSections(StateDump& dump, const World& world)
{
    // The callbacks run after this function returns, so they copy a pointer to the world, which
    // must outlive them.
    const World* w = &world;
    dump.AddSection("scene", [w] { return json(w->SceneIndex()); });
    dump.AddSection("frame", [w] { return json(w->FrameCount()); });
    dump.AddSection("time", [w] { return json(w->Time()); });
    dump.AddSection("timeScale", [w] { return json(w->TimeScale()); });
    dump.AddSection("active", [w] {
        json paths = json::array();
        w->ForEachActive([&](GameObject& o) { paths.push_back(o.Path()); });
        return paths;
    });
    dump.AddSection("labels", [w] { return ByPath<Label>(*w, [](Label& l) { return json(l.text); }); });
    dump.AddSection("buttons", [w] { return ByPath<Button>(*w, [](Button& b) { return json(b.interactable); }); });
    dump.AddSection("images", [w] {
        return ByPath<Image>(
            *w,
            [](Image& i) {
                // An image without a picture still gets an entry, with null for its path.
                return json{{"picture", i.picture ? json(i.picture->path) : json(nullptr)},
                            {"fill", i.fillAmount},
                            {"enabled", i.Enabled()}};
            },
            /*disabledToo=*/true);
    });
    dump.AddSection("inputs", [w] { return ByPath<InputField>(*w, [](InputField& f) { return json(f.Text()); }); });
    dump.AddSection("sliders", [w] { return ByPath<Slider>(*w, [](Slider& s) { return json(s.Value()); }); });
}

}  // namespace sl
