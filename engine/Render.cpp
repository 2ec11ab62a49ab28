/*
 * Lists the enabled render components by world and kind, and works out view angles, particles,
 * blinking lights and zone fills. Components join a list when enabled and leave when disabled or
 * destroyed, so LiveRenderers answers without searching objects. Emitters move and expire their
 * particles before adding new ones within the budget.
 */
#include "platform/Render.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace sl {

// --- the lists by kind ----------------------------------------------------

struct RenderListing {
    using List = std::vector<const ListedRender*>;
    struct Lists {
        List byKind[static_cast<std::size_t>(RenderKind::Count)];
        std::size_t listed = 0;
    };

    // Keyed by the world's address; a world's entry goes with its last listed component.
    static std::unordered_map<const World*, Lists>& All()
    {
        // Never destroyed: a world that outlives the statics still takes its components off.
        static auto* all = new std::unordered_map<const World*, Lists>();
        return *all;
    }

    // While listedIn_ is set, slot_ is the component's index in its list, which lets Remove find
    // it without a search. A second Add is ignored, so nothing is listed twice.
    static void Add(ListedRender& r, const World& world)
    {
        if (r.listedIn_) return;
        Lists& lists = All()[&world];
        List& list = lists.byKind[static_cast<std::size_t>(r.kind_)];
        r.listedIn_ = &world;
        r.slot_ = list.size();
        list.push_back(&r);
        ++lists.listed;
    }

    static void Remove(ListedRender& r)
    {
        if (!r.listedIn_) return;
        auto found = All().find(r.listedIn_);
        // Cleared so that a repeat call returns at once, as when the destructor follows OnDisable.
        r.listedIn_ = nullptr;
        if (found == All().end()) return;
        List& list = found->second.byKind[static_cast<std::size_t>(r.kind_)];
        // The last takes the leaver's place: no shifting of the rest.
        if (r.slot_ < list.size() && list[r.slot_] == &r) {
            // With five entries, removing slot 1 moves the entry from slot 4 there and updates its
            // slot_, so list order is not kept. A leaver that is itself last is written over
            // itself, then popped.
            const ListedRender* last = list.back();
            list[r.slot_] = last;
            const_cast<ListedRender*>(last)->slot_ = r.slot_;
            list.pop_back();
        }
        if (--found->second.listed == 0) All().erase(found);
    }
};

ListedRender::~ListedRender() { RenderListing::Remove(*this); }

void ListedRender::OnEnable() { RenderListing::Add(*this, GetWorld()); }

void ListedRender::OnDisable() { RenderListing::Remove(*this); }

// Fetch the reference anew rather than keep it: the empty answer is never filled later, and a real
// list goes away with the world's last listed component.
const std::vector<const ListedRender*>& LiveRenderers(const World& world, RenderKind kind)
{
    static const RenderListing::List kNone;
    const auto found = RenderListing::All().find(&world);
    return found == RenderListing::All().end() ? kNone : found->second.byKind[static_cast<std::size_t>(kind)];
}

float Camera::ViewAngle() const
{
    if (zoomWhileActive && zoomWhileActive->ActiveInHierarchy()) return zoomedFieldOfView;
    // Only a zoom above 1 divides, so it can narrow the view but not widen it: 60 at zoom 1.5
    // gives 40.
    return aimZoom > 1.0f ? fieldOfView / aimZoom : fieldOfView;
}

// --- particles -----------------------------------------------------------

float EffectEmitter::NextRandom()
{
    // A state of zero maps to itself, so noise_ must start nonzero. The low 24 bits give 0 to 1,
    // both ends included.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_ & 0xffffffu) / static_cast<float>(0xffffffu);
}

void EffectEmitter::Emit(int count, Vec3 where, Vec3 direction)
{
    const Vec3 forward = direction.Normalized();
    if (look == ParticleLook::Mark) {
        // The newest marks are the ones the player is looking at: the oldest make room.
        const int over = static_cast<int>(particles_.size()) + std::min(count, budget) - budget;
        if (over > 0) particles_.erase(particles_.begin(), particles_.begin() + over);
    }
    // For the other looks, it is the surplus new particles that are dropped.
    const int room = std::max(0, budget - static_cast<int>(particles_.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        const Vec3 scatter = Vec3{NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f} * 2.0f;
        const Vec3 heading = (forward + scatter * spread).Normalized();
        const float pace = speed * (0.6f + 0.4f * NextRandom());
        const float lasts = life * (0.7f + 0.3f * NextRandom());
        const float turn = look == ParticleLook::Mark ? NextRandom() : 0.0f;
        particles_.push_back({where, heading * pace, 0.0f, lasts, forward, turn});
    }
}

void EffectEmitter::Emit(int count, Vec3 where) { Emit(count, where, Object().Forward()); }

void EffectEmitter::Emit(int count) { Emit(count, Object().Position(), Object().Forward()); }

void EffectEmitter::Update()
{
    const float dt = GetWorld().DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (rate <= 0.0f) return;
    // The leftover fraction carries over: at rate 30 and 1/60 s a frame, 0.5 is added each time
    // and one particle comes every second frame.
    rateCarry_ += rate * dt;
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

// --- objectives ---------------------------------------------------------------

bool BlinkingLight::Lit() const
{
    if (period <= 0.0f) return true;
    // The phase comes from world time, so lights with equal periods in one world stay in step.
    // With period 2 and onFraction 0.25, time 4.3 gives 0.15, lit; 4.6 gives 0.3, dark.
    const double phase = std::fmod(GetWorld().Time(), static_cast<double>(period)) / period;
    return phase < onFraction;
}

void BlinkingLight::Update()
{
    const bool lit = Lit();
    if (light) light->SetEnabled(lit);
    if (lamp) lamp->SetEnabled(lit);
}

void ZoneFill::Update()
{
    if (!fill) return;
    bool inside = false;
    if (zone && player && zone->Enabled()) {
        const Bounds b = zone->WorldBounds();
        const Vec3 p = player->Position();
        // Height is ignored: only x and z decide.
        inside = p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
    }
    const float amount = inside && progress ? std::clamp(progress->fillAmount, 0.0f, 1.0f) : 0.0f;
    fill->SetEnabled(amount > 0.0f);
    fill->size = {fullSize * amount, fill->size.y, fullSize * amount};
}

}  // namespace sl
