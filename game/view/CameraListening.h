#pragma once

#include "game/view/GameCamera.h"

#include "eng/core/Handle.h"

#include <utility>

namespace korvun::game {

/// One change listener on a map camera, removed when this goes (or listens elsewhere). A copy starts
/// listening to nothing, so components that hold one keep their generated copies.
class CameraListening {
public:
    CameraListening() = default;
    CameraListening(const CameraListening&) { }
    CameraListening& operator=(const CameraListening& other)
    {
        if (this != &other) Stop();
        return *this;
    }
    ~CameraListening() { Stop(); }

    /// Listens to the camera (none: to nothing) instead of the one before; a second call for the same camera
    /// keeps the first listener.
    void Listen(GameCamera* camera, GameCamera::ChangeListener listener)
    {
        if (camera != nullptr && camera == m_camera.Get()) return;
        Stop();
        if (camera == nullptr) return;
        m_camera = eng::Handle<GameCamera>(*camera);
        m_id = camera->AddChangeListener(std::move(listener));
    }
    void Stop()
    {
        if (GameCamera* camera = m_camera.Get()) camera->RemoveChangeListener(m_id);
        m_camera = {};
        m_id = 0;
    }
    GameCamera* Listened() const { return m_camera.Get(); }

private:
    eng::Handle<GameCamera> m_camera;
    GameCamera::ListenerId m_id = 0;
};

} // namespace korvun::game
