/*
 * Keeps an ordered list of object ids and, at the Animation stage of a frame, looks each one up
 * and steps it with the frame's delta. Components join and leave the list through Of, which finds
 * the engine's system by entity name and creates it on first use.
 */
#include "eng/anim/AnimationSystem.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

#include <algorithm>

namespace eng {

namespace {
constexpr const char* kEntityName = "eng.AnimationSystem"; // a name no game object takes
} // namespace

AnimationSystem::AnimationSystem(Engine& engine)
    : m_engine(engine)
{
    m_step = engine.AddFrameStep(FrameStage::Animation, [this] { StepAll(); });
}

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::Of(Engine& engine)
{
    for (Entity* root : engine.GetScenes().KeptAcrossLoads().RootEntities())
        if (root->name == kEntityName)
            if (auto* system = root->Get<AnimationSystem>()) return *system;
    Entity& entity = engine.GetScenes().KeptAcrossLoads().CreateEntity(kEntityName);
    return entity.Add<AnimationSystem>(engine);
}

void AnimationSystem::Add(Object& object)
{
    // A repeated Add keeps the object's first place in the order.
    if (std::find(m_stepped.begin(), m_stepped.end(), object.GetObjectId()) == m_stepped.end())
        m_stepped.push_back(object.GetObjectId());
}

void AnimationSystem::Remove(Object& object)
{
    std::erase(m_stepped, object.GetObjectId());
}

void AnimationSystem::StepAll()
{
    float delta = m_engine.GetTime().delta;
    // What a step enables joins next frame; what it removes is skipped when its turn comes.
    std::vector<ObjectId> stepping = m_stepped;
    // Each id is looked up only at its turn, since an earlier step may have destroyed the object;
    // a null result fails the cast and is passed over.
    for (ObjectId id : stepping)
        if (auto* stepped = dynamic_cast<Stepped*>(FindObject(id))) stepped->StepAnimation(delta);
    // Objects destroyed without a Remove leave their ids behind until here.
    std::erase_if(m_stepped, [](ObjectId id) { return FindObject(id) == nullptr; });
}

} // namespace eng
