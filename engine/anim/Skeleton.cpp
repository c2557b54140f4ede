/*
 * Poses a skeleton from shared data and plays named animations on it. AnimationState::Update moves
 * the track clocks and raises Complete; Apply, which changes no clock, resets the skeleton to its
 * setup pose, lays the tracks over it and then computes the world matrices. Bones, slots and track
 * entries point into the shared data, so their owners hold it by shared_ptr.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

#include "base/Saturate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 Skeleton::Bone::WorldPosition(const Transform& t) const { return t.TransformPoint({world.tx, world.ty, 0}); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> d) : data(std::move(d))
{
    bones.resize(data->bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        bones[i].data = &data->bones[i];
        bones[i].parent = data->bones[i].parent;
    }
    slots.resize(data->slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].data = &data->slots[i];
    // The order matters: the setup attachments are looked up through the skin, and the setup pose
    // copies them.
    skin = data->DefaultSkin();
    RefreshSetupAttachments();
    SetToSetupPose();
    UpdateWorldTransform();
}

// Resolves attachment names once per skin, so that SetToSetupPose, run by every Apply, needs no
// lookups. It must run again whenever the skin changes.
void Skeleton::RefreshSetupAttachments()
{
    setupAttachments.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        setupAttachments[i] =
            slots[i].data->attachment.empty() ? nullptr : GetAttachment(static_cast<int>(i), slots[i].data->attachment);
}

Skeleton::Bone* Skeleton::FindBone(const std::string& name)
{
    int i = data->FindBone(name);
    return i < 0 ? nullptr : &bones[i];
}

Skeleton::Slot* Skeleton::FindSlot(const std::string& name)
{
    int i = data->FindSlot(name);
    return i < 0 ? nullptr : &slots[i];
}

// An unknown name leaves the skin and all slots as they were.
bool Skeleton::SetSkin(const std::string& name)
{
    if (name.empty() || name == "default") {
        skin = data->DefaultSkin();
        skinName = "default";
    } else {
        const SkinData* s = data->FindSkin(name);
        if (!s) {
            Log::Error("skeleton " + data->Name() + ": no skin \"" + name + "\"");
            return false;
        }
        skin = s;
        skinName = name;
    }
    RefreshSetupAttachments();
    // Replaces attachments chosen by SetAttachment or an animation, since those may belong to the
    // old skin.
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].attachment = setupAttachments[i];
    return true;
}

// The current skin wins and the default skin fills its gaps, so a skin needs to hold only what
// differs.
const AttachmentData* Skeleton::GetAttachment(int slot, const std::string& name) const
{
    if (skin)
        if (auto* a = skin->Find(slot, name)) return a;
    if (auto* def = data->DefaultSkin())
        if (auto* a = def->Find(slot, name)) return a;
    return nullptr;
}

// An empty name empties the slot and counts as success. The choice lasts until the next
// SetToSetupPose, which Apply also runs.
bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachment)
{
    int i = data->FindSlot(slotName);
    if (i < 0) return false;
    if (attachment.empty()) {
        slots[i].attachment = nullptr;
        return true;
    }
    const AttachmentData* a = GetAttachment(i, attachment);
    if (!a) return false;
    slots[i].attachment = a;
    return true;
}

// Resets local values only; world matrices stay old until UpdateWorldTransform runs.
void Skeleton::SetToSetupPose()
{
    for (auto& b : bones) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = slots[i].data->color;
        slots[i].attachment = setupAttachments[i];
    }
}

void Skeleton::UpdateWorldTransform()
{
    const gfx::Affine root = gfx::Affine::Scale(scaleX, scaleY);
    // A single pass is enough only when parents come before their children in the list, because a
    // child reads its parent's matrix from this same pass.
    for (auto& b : bones) {
        const gfx::Affine local = gfx::Affine::TRS(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        b.world = (b.parent >= 0 ? bones[b.parent].world : root) * local;
    }
}

// ------------------------------------------------------------------------------------------------ entries

void TrackEntry::SetTrackTime(float seconds)
{
    trackTime = std::max(0.0f, seconds);
    // Makes the next Update skip its advance once, so the time set here is the one shown rather
    // than that time plus a frame.
    heldByHand = true;
}

float TrackEntry::AnimationTime() const
{
    const float d = animation->duration;
    if (d <= 0) return 0;
    // With a duration of 1, a track time of 2.5 gives 0.5, and exactly 2 gives 0, the first frame
    // again.
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> d) : data(std::move(d)) {}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop)
{
    if (track < 0) return nullptr;
    const SkeletonAnimationData* anim = data ? data->FindAnimation(name) : nullptr;
    if (!anim) {
        // Once per skeleton and name: a per-frame caller must not flood the log.
        static std::mutex mutex;
        static std::set<std::pair<const void*, std::string>> reported;
        bool first;
        {
            std::lock_guard lock(mutex);
            first = reported.insert({data.get(), name}).second;
        }
        if (first)
            Log::Error("skeleton " + (data ? data->Name() : std::string("(none)")) + ": no animation \"" + name + "\"");
        return nullptr;
    }
    // Tracks skipped over by a high index stay null, which the loops over tracks allow for.
    if (static_cast<int>(tracks.size()) <= track) tracks.resize(track + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = anim;
    // The animation pointer leads into this data; holding it keeps the entry valid for a caller
    // who outlives the state.
    entry->keepData = data;
    entry->trackIndex = track;
    entry->loop = loop;
    auto old = tracks[track];
    // The new entry is in place before End is raised, so a handler that asks for the current entry
    // gets the new one, while the local pointer keeps the old one alive.
    tracks[track] = entry;
    if (old) {
        End.RaiseLogged(*old);
        old->End.RaiseLogged(*old);
    }
    Start.RaiseLogged(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const
{
    if (track < 0 || track >= static_cast<int>(tracks.size())) return nullptr;
    return tracks[track];
}

void AnimationState::ClearTrack(int track)
{
    if (track < 0 || track >= static_cast<int>(tracks.size()) || !tracks[track]) return;
    // Emptied before the events, so a handler may start a new animation on this track without it
    // being wiped here.
    auto old = std::move(tracks[track]);
    tracks[track] = nullptr;
    End.RaiseLogged(*old);
    old->End.RaiseLogged(*old);
}

void AnimationState::ClearTracks()
{
    for (int i = 0; i < static_cast<int>(tracks.size()); ++i) ClearTrack(i);
}

void AnimationState::Update(float dt)
{
    // The size is read anew each round, as a handler may add tracks.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> e = tracks[i];  // a handler may replace it
        if (!e) continue;
        if (e->heldByHand)
            e->heldByHand = false;
        else
            e->trackTime += std::max(0.0f, dt * e->timeScale * timeScale);
        const float d = e->animation->duration;
        bool raise = false;
        if (!e->loop) {
            // Raised once per entry; a duration of 0 completes at the first Update, whereas a
            // looping entry of that duration never does.
            if (!e->completeRaised && e->trackTime >= d) {
                e->completeRaised = true;
                raise = true;
            }
        } else if (d > 0) {
            // A tiny duration gives a count past any whole number type.
            const long loops = Saturate::FromDouble<long>(std::floor(static_cast<double>(e->trackTime) / d));
            // Several loops passed in one step raise a single Complete: with duration 1, going
            // from 0.9 to 3.2 counts 3 loops and raises once. After a jump back, nothing is raised
            // until the old count is exceeded.
            if (loops > e->loopsRaised) {
                e->loopsRaised = loops;
                raise = true;
            }
        }
        if (raise) {
            Complete.RaiseLogged(*e);
            e->Complete.RaiseLogged(*e);
        }
    }
}

namespace {

// The value of a timeline at time t: (a, b).
void Sample(const BoneTimeline& tl, float t, float& a, float& b)
{
    // Needs at least one key. Times outside the keys hold the first or last value.
    const auto& keys = tl.keys;
    if (t <= keys.front().time || keys.size() == 1) {
        a = keys.front().a;
        b = keys.front().b;
        return;
    }
    if (t >= keys.back().time) {
        a = keys.back().a;
        b = keys.back().b;
        return;
    }
    // Finds the first key later than t. The returns above ensure that it exists and has a key
    // before it.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const BoneKey& k) { return x < k.time; });
    const BoneKey& k1 = *hi;
    const BoneKey& k0 = *(hi - 1);
    float f = k1.time > k0.time ? (t - k0.time) / (k1.time - k0.time) : 1;
    // The left key's curve shapes the whole stretch up to the next key. Stepped holds its value; a
    // linear stretch from 10 at time 1 to 30 at time 2 gives 20 at 1.5.
    if (k0.curve == KeyCurve::Stepped)
        f = 0;
    else if (k0.curve == KeyCurve::Eased)
        f = Evaluate(k0.ease, f);
    a = k0.a + (k1.a - k0.a) * f;
    b = k0.b + (k1.b - k0.b) * f;
}

}  // namespace

void AnimationState::Apply(Skeleton& skeleton) const
{
    skeleton.SetToSetupPose();
    // Timelines address bones and slots by index, which means nothing in another skeleton's data,
    // so such a skeleton just gets its setup pose.
    if (skeleton.Data() != data) {
        skeleton.UpdateWorldTransform();
        return;
    }
    auto& bones = skeleton.Bones();
    auto& slots = skeleton.Slots();
    // Tracks apply in index order without blending: where two set the same value, the higher track
    // wins.
    for (auto& e : tracks) {
        if (!e) continue;
        const float t = e->AnimationTime();
        for (auto& tl : e->animation->bones) {
            auto& bone = bones[tl.bone];
            float a = 0, b = 0;
            Sample(tl, t, a, b);
            switch (tl.kind) {
                case BoneTimeline::Kind::Rotate:
                    // Keys are relative to the setup pose, not to the value set by a lower track:
                    // setup 30 with key 15 gives 45. Scale keys multiply, so 1 leaves the setup
                    // scale.
                    bone.rotation = bone.data->rotation + a;
                    break;
                case BoneTimeline::Kind::Translate:
                    bone.x = bone.data->x + a;
                    bone.y = bone.data->y + b;
                    break;
                case BoneTimeline::Kind::Scale:
                    bone.scaleX = bone.data->scaleX * a;
                    bone.scaleY = bone.data->scaleY * b;
                    break;
            }
        }
        for (auto& tl : e->animation->attachments) {
            // The last key at or before t; before the first key the set-up attachment stays.
            const AttachmentKey* key = nullptr;
            for (auto& k : tl.keys)
                if (k.time <= t) key = &k;
            if (!key) continue;
            // An empty name hides the slot, and so does a name found in neither the current nor
            // the default skin.
            slots[tl.slot].attachment = key->name.empty() ? nullptr : skeleton.GetAttachment(tl.slot, key->name);
        }
    }
    // Runs after the last track, since a bone's matrix depends on the final local values of all
    // its ancestors.
    skeleton.UpdateWorldTransform();
}

}  // namespace engine
