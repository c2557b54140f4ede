/*
 * Builds a skeleton and its animation state on first use, advances and poses them on the animation
 * tick, and turns the posed slots into textured quads. Both components take the same path: Awake
 * initialises and registers with the AnimSystem, the tick runs Advance, and drawing reads the pose
 * the last Apply left. They differ in the matrix and tint they hand to the shared drawing code.
 * Skeleton and state belong to the data present when they were built, so later data needs
 * Initialize(true).
 */
#include "engine/anim/SkeletonComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

void SkeletonPlayer::SetSkeletonData(std::shared_ptr<SkeletonData> data) { skeletonData = std::move(data); }

void SkeletonPlayer::Initialize(bool overwrite)
{
    // The flag is tested, not the skeleton pointer: without data the skeleton stays null, and each
    // call would otherwise throw away the state and its tracks.
    if (initialised && !overwrite) return;
    initialised = true;
    skeleton.reset();
    // Made even without data, because State() dereferences it right after Initialize.
    state = std::make_unique<AnimationState>(skeletonData);
    if (!skeletonData) return;
    skeleton = std::make_unique<Skeleton>(skeletonData);
    if (!initialSkin.empty()) skeleton->SetSkin(initialSkin);
    if (!animationName.empty()) state->SetAnimation(0, animationName, loop);
    // Posed at once, so a draw or a bone lookup before the first tick already sees the starting
    // animation at time 0.
    state->Apply(*skeleton);
}

AnimationState& SkeletonPlayer::State()
{
    Initialize(false);
    return *state;
}

Skeleton* SkeletonPlayer::GetSkeleton()
{
    Initialize(false);
    return skeleton.get();
}

std::shared_ptr<TrackEntry> SkeletonPlayer::SetAnimation(int track, const std::string& name, bool looping)
{
    return State().SetAnimation(track, name, looping);
}

void SkeletonPlayer::Advance(float dt)
{
    Initialize(false);
    if (!skeleton) return;
    state->Update(dt * timeScale);
    state->Apply(*skeleton);
}

void SkeletonPlayer::DrawSkeleton(gfx::Painter& painter, const gfx::Affine& toScreen, Color tint)
{
    if (!skeleton) return;
    const SkeletonData& data = *skeletonData;
    const auto& bones = skeleton->Bones();
    // Slots that share a texture go out as one batch of triangles (a skeleton's parts are usually one sheet).
    static thread_local std::vector<gfx::Vertex> vertices;  // four a slot
    // The buffer keeps its capacity between calls, so it has to be emptied before use.
    vertices.clear();
    SDL_Texture* batch = nullptr;
    const Texture* batchPicture = nullptr;
    auto flush = [&] {
        if (batch && !vertices.empty()) painter.DrawPictureQuads(*batchPicture, batch, vertices);
        vertices.clear();
    };
    // Slots go out in list order, which is the draw order, so only neighbours with the same
    // texture can share a batch.
    for (const auto& slot : skeleton->Slots()) {
        const AttachmentData* a = slot.attachment;
        if (!a) continue;
        auto sprite = data.SpriteOf(*a);
        if (!sprite) continue;
        Texture* tex = sprite->GetTexture();
        if (!tex || tex->Width() <= 0 || tex->Height() <= 0) continue;
        SDL_Texture* device = tex->Get(painter.Renderer());
        if (!device) continue;
        Color c = tint * skeleton->color * slot.color * a->color;
        if (c.a <= 0) continue;
        // The waiting quads belong to the previous texture and must go out before batch and
        // batchPicture change.
        if (device != batch) {
            flush();
            batch = device;
            batchPicture = tex;
        }
        const IntRect r = sprite->Rect();
        // A 200 x 100 pixel sprite at 100 pixels per unit with its pivot at 0.5, 0.5 gives w = 2,
        // h = 1 and a lower left corner of (-1, -0.5).
        const float ppu = sprite->PixelsPerUnit() > 0 ? sprite->PixelsPerUnit() : 100;
        const float w = r.w / ppu, h = r.h / ppu;
        const float x0 = -sprite->PivotX() * w, y0 = -sprite->PivotY() * h;
        // Read from right to left: attachment to bone, bone to skeleton, skeleton to screen.
        const gfx::Affine m =
            toScreen * bones[slot.data->bone].world * gfx::Affine::TRS(a->x, a->y, a->rotation, a->scaleX, a->scaleY);
        const float u0 = float(r.x) / tex->Width(), u1 = float(r.x + r.w) / tex->Width();
        const float v0 = float(r.y) / tex->Height(), v1 = float(r.y + r.h) / tex->Height();  // v0 is the top row
        vertices.push_back({m.Apply({x0, y0}), u0, v1, c});
        vertices.push_back({m.Apply({x0 + w, y0}), u1, v1, c});
        vertices.push_back({m.Apply({x0 + w, y0 + h}), u1, v0, c});
        vertices.push_back({m.Apply({x0, y0 + h}), u0, v0, c});
    }
    flush();
}

// ------------------------------------------------------------------------------------------------ world

void SkeletonAnimation::SetScaleX(float s)
{
    // The same flip again leaves the bones as they are (every pose change updates them with the current flip).
    if (Skeleton* sk = GetSkeleton(); sk && sk->scaleX != s) {
        sk->scaleX = s;
        // The bones' world matrices include the flip, so they are rebuilt now rather than at the
        // next tick.
        sk->UpdateWorldTransform();
    }
}

Vector3 SkeletonAnimation::BoneWorldPosition(const std::string& name)
{
    Skeleton* sk = GetSkeleton();
    Skeleton::Bone* b = sk ? sk->FindBone(name) : nullptr;
    // Without a skeleton or a bone of that name, the object's own position is the answer.
    return b ? b->WorldPosition(*GetTransform()) : GetTransform()->Position();
}

// Registered for the object's lifetime: a disabled component only stops drawing (like a hidden renderer); the
// animation runs while the object is active.
void SkeletonAnimation::Awake()
{
    Initialize(false);
    AnimSystem::For(*GetWorld()).Add(this, AnimationTickable::Kind::Skeleton, this);
}

void SkeletonAnimation::OnDestroy()
{
    if (auto* s = AnimSystem::Find(GetWorld())) s->Remove(this);
}

void SkeletonAnimation::AnimationTick(float dt)
{
    // Time spent inactive is not added up; the tracks go on from where they stopped.
    if (GetGameObject()->ActiveInHierarchy()) Advance(dt);
}

void SkeletonAnimation::Draw(RenderContext& ctx)
{
    Initialize(false);
    DrawSkeleton(ctx.painter, ctx.worldToScreen * WorldAffine(*GetTransform()), color);
}

// ------------------------------------------------------------------------------------------------ UI

// Registered for the object's lifetime: a disabled component only stops drawing (like a hidden renderer); the
// animation runs while the object is active.
void SkeletonGraphic::Awake()
{
    Initialize(false);
    AnimSystem::For(*GetWorld()).Add(this, AnimationTickable::Kind::Skeleton, this);
}

void SkeletonGraphic::OnDestroy()
{
    if (auto* s = AnimSystem::Find(GetWorld())) s->Remove(this);
}

void SkeletonGraphic::AnimationTick(float dt)
{
    if (GetGameObject()->ActiveInHierarchy()) Advance(dt);
}

void SkeletonGraphic::DrawUI(UIDrawContext& ctx)
{
    Initialize(false);
    Color tint = DrawColor(ctx);
    // At 100 pixels per unit, a bone 1.5 units from the origin lands 150 canvas pixels away.
    DrawSkeleton(ctx.painter, ctx.toScreen * gfx::Affine::Scale(pixelsPerUnit, pixelsPerUnit), tint);
}

}  // namespace engine
