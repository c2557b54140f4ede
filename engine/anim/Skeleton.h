#pragma once
// A posed skeleton made from SkeletonData, and the animation state that poses it: tracks, each playing one
// entry. Rules:
//  - SetAnimation(track, name, loop) replaces the track's entry and starts at track time 0 (again for the same
//    name). An unknown name is logged once per data and name; the state stays as it was and null is returned.
//  - Update(dt) advances each entry by dt * entry time scale * state time scale, except an entry whose track
//    time was set by hand since the last update: that frame it shows exactly the time set.
//  - A non-looping entry holds its last pose past its end. Complete fires once when a non-looping play reaches
//    its end, and at the end of each loop of a looping one.
//  - Apply poses the skeleton: set-up pose, then every track in order, then world transforms.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Transform;

class Skeleton {
public:
    struct Bone {
        const BoneData* data = nullptr;
        int parent = -1;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        gfx::Affine world;  // skeleton space (the skeleton's flip included)

        const std::string& Name() const { return data->name; }
        // Position in skeleton space.
        Vector2 SkeletonPosition() const { return {world.tx, world.ty}; }
        // Position in the world, through the transform the skeleton is drawn with.
        Vector3 WorldPosition(const Transform& skeletonTransform) const;
    };
    struct Slot {
        const SlotData* data = nullptr;
        const AttachmentData* attachment = nullptr;
        Color color = Color::White();
        const std::string& Name() const { return data->name; }
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& Data() const { return data; }
    std::vector<Bone>& Bones() { return bones; }
    const std::vector<Bone>& Bones() const { return bones; }
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // A horizontal flip is scaleX = -1.
    float scaleX = 1;
    float scaleY = 1;
    Color color = Color::White();

    // False (logged) when the data has no such skin; "" or "default" is the default skin alone.
    bool SetSkin(const std::string& name);
    const std::string& SkinName() const { return skinName; }
    // The attachment of a slot by name: the current skin first, then the default one.
    const AttachmentData* GetAttachment(int slot, const std::string& name) const;
    bool SetAttachment(const std::string& slot, const std::string& attachment);

    void SetToSetupPose();
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::string skinName;
    const SkinData* skin = nullptr;
    // Each slot's set-up attachment in the current skin: the set-up pose is taken every frame.
    std::vector<const AttachmentData*> setupAttachments;
    void RefreshSetupAttachments();
};

class AnimationState;

class TrackEntry {
public:
    const SkeletonAnimationData& Animation() const { return *animation; }
    const std::string& AnimationName() const { return animation->name; }
    // The animation's length in seconds.
    float Duration() const { return animation->duration; }
    int TrackIndex() const { return trackIndex; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float TrackTime() const { return trackTime; }
    // Shows exactly this time at the next update (the clock does not move the entry that frame).
    void SetTrackTime(float seconds);
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }
    // The time inside the animation: wrapped when looping, else held at the end.
    float AnimationTime() const;
    // A non-looping entry that reached its end.
    bool IsComplete() const { return !loop && trackTime >= animation->duration; }

    // Raised after the state's own Complete, once per finished play or loop.
    CallbackList<void(TrackEntry&)> Complete;
    // Raised when the entry is replaced or its track is cleared.
    CallbackList<void(TrackEntry&)> End;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation = nullptr;
    std::shared_ptr<const SkeletonData> keepData;  // the animation lives in it
    int trackIndex = 0;
    bool loop = false;
    float trackTime = 0;
    float timeScale = 1;
    bool heldByHand = false;
    bool completeRaised = false;
    long loopsRaised = 0;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Null when the track plays nothing.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    // The same without sharing it (for a look in passing); valid until the track changes.
    TrackEntry* Current(int track) const
    {
        return track >= 0 && track < static_cast<int>(tracks.size()) ? tracks[track].get() : nullptr;
    }
    void ClearTrack(int track);
    void ClearTracks();
    int TrackCount() const { return static_cast<int>(tracks.size()); }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    void Update(float deltaTime);
    void Apply(Skeleton& skeleton) const;

    CallbackList<void(TrackEntry&)> Start;
    CallbackList<void(TrackEntry&)> Complete;
    CallbackList<void(TrackEntry&)> End;

    const std::shared_ptr<const SkeletonData>& Data() const { return data; }

private:
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::shared_ptr<TrackEntry>> tracks;
    float timeScale = 1;
};

}  // namespace engine
