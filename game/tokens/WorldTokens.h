#pragma once

#include "game/world/CourseChapters.h"
#include "game/world/ITokenWorld.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/WorldTokenAccess.h"

#include "foundation/core/Reservoir.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace korvun::game {

class GameCamera;
class Infrastructure;
class Token;
class ZoneController;

/// The world's token collection: spawns tokens from template files into zones, gives each a depth slot in
/// its sort layer, steps them once per turn (last first, so a token may remove itself) and destroys them.
/// It sits on the world's object and takes the place of its stand-in in the world's order.
class WorldTokens : public eng::Script,
                    public ISimulateQ0,
                    public IWorldTokens,
                    public ITokenWorld,
                    public ICourseRecord {
    ENG_SCRIPT(WorldTokens, -45)

public:
    /// Depth slots of one sort layer: freed slots are reused, first freed first.
    class Layer {
    public:
        int32_t GetIndex();
        void Return(Token& token);
        void MoveToTop(Token& token);
        static void ApplyIndex(Token& token, eng::Vector2 position, int32_t index);
        void SetIndex(Token& token, eng::Vector2 position) { ApplyIndex(token, position, GetIndex()); }

        int32_t maxima = 0;
        std::deque<int32_t> available;
    };

    WorldTokens() = default;
    WorldTokens(const WorldTokens&) = delete;
    WorldTokens& operator=(const WorldTokens&) = delete;
    ~WorldTokens() override;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;

    /// A token from the template at `templatePath`, standing in `zone`; none when the template holds no token.
    Token* SpawnToken(
        ZoneController& zone, eng::Vector2 position, const std::string& templatePath, bool optimalPosition) override;
    /// At the zone's scored random position.
    Token* SpawnToken(ZoneController& zone, const std::string& templatePath);
    template <typename T>
    T* SpawnToken(ZoneController& zone, eng::Vector2 position, const std::string& templatePath, bool optimalPosition)
    {
        return dynamic_cast<T*>(SpawnToken(zone, position, templatePath, optimalPosition));
    }
    /// The position itself inside the zone's drawn-in outline, else the nearest point of that outline.
    eng::Vector2 GetOptimalTokenPosition(const ZoneController* targetZone, eng::Vector2 position) const;
    /// False when the token is not listed (a second destroy does nothing).
    bool DestroyToken(Token& token);
    Layer& GetLayer(const Token& token) { return layers[token_layer_key(token)]; }
    void MoveToTop(Token& token) { GetLayer(token).MoveToTop(token); }

    int32_t Count() const { return static_cast<int32_t>(m_tokens.size()); }
    Token* operator[](size_t index) const { return m_tokens[index]; }
    const std::vector<Token*>& All() const override { return m_tokens; }
    std::optional<eng::Vector2> LivePosition(const Token& token) const override;
    bool InitBubble(Token& bubble, int32_t type) override;
    std::optional<Site> FindSite(const ZoneController& zone, SiteKind kind) const override;
    bool DestroySite(ZoneController& zone, SiteKind kind) override;
    void PoseToken(Token& token, float degrees, float scale) override;
    void SetArrowJourney(Token& arrow, std::weak_ptr<const Journey> journey) override;
    /// The chapter "TokenSystem": every saved token's template, spot, zone and record, in list order.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The chapter "tokens_in_order": the arrows on the map, every token's place in the collection's and its
    /// zone's lists, its depth slot, spot and glide, and each layer's free slots: the turn visits the tokens in
    /// that order and random picks walk it.
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    template <typename T> std::vector<T*> GetTokens(const std::function<bool(const T&)>& predicate = {}) const
    {
        return TokensOf<T>(m_tokens, predicate);
    }
    /// Every T of the list that meets the predicate, in list order (a zone's list or the collection's).
    template <typename T>
    static std::vector<T*> TokensOf(
        const std::vector<Token*>& tokens, const std::function<bool(const T&)>& predicate = {})
    {
        std::vector<T*> found;
        for (Token* token : tokens)
            if (auto* match = dynamic_cast<T*>(token); match != nullptr && (!predicate || predicate(*match)))
                found.push_back(match);
        return found;
    }
    /// One T of the collection that meets the predicate, each as likely as the others; none when there is none.
    template <typename T> T* GetToken(const std::function<bool(const T&)>& predicate = {}) const
    {
        return PickToken<T>(m_tokens, predicate);
    }
    /// One T of the list that meets the predicate, picked from the shared generator with one draw per match, so
    /// a list without a match draws nothing and a single match is always the answer.
    template <typename T>
    static T* PickToken(const std::vector<Token*>& tokens, const std::function<bool(const T&)>& predicate = {})
    {
        korvun::engine::Reservoir<T*> pick;
        for (Token* token : tokens)
            if (auto* match = dynamic_cast<T*>(token); match != nullptr && (!predicate || predicate(*match)))
                pick.Consider(match);
        return pick.Get();
    }
    /// Only a zone's own soldiers are laid out: the world's collection spans every zone, so it logs and does
    /// nothing.
    void ApplyTriforceLayout() const;
    /// Gathers the zone's soldiers around its centre: one in the middle, up to four in a small figure, smaller
    /// when more than one.
    static void ApplyTriforceLayout(ZoneController& zone);
    template <typename T> bool HasToken() const
    {
        for (Token* token : m_tokens)
            if (dynamic_cast<T*>(token) != nullptr) return true;
        return false;
    }
    /// The collection's infrastructure projects, in list order, kept as each token joins or leaves and when a
    /// loaded game sets the list's order: the region counts those waiting for a convoy every turn, which spares
    /// testing every token's kind.
    const std::vector<Infrastructure*>& Projects() const { return m_projects; }

    // ---- What the world asks of the tokens ----

    void PlaceNexusBubble(ZoneController& zone, eng::Vector2 spot) override;
    bool HoldsActiveSoldier(const ZoneController& zone) const override;
    std::optional<float> DamHealth() const override;
    bool SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns,
        const std::vector<AttachmentType>& attachments, int32_t withdrawTimer, int32_t withdrawExtendedCount) override;
    void SerializeDeployment(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    // ---- Handles and models with the camera ----

    /// Handles stand in for the tokens when zoomed out.
    bool ShouldTokenHandleShow() const { return CameraZoom() > kHandleZoom; }
    bool ShouldTokenModelShow() const { return !ShouldTokenHandleShow(); }
    /// The map camera whose zoom the handles follow: the collection hears of every change it makes.
    void AttachCamera(GameCamera& camera);
    /// The map camera's zoom, 0 fully in to 1 fully out; fully out without a camera (a game run headless).
    float CameraZoom() const;
    /// The camera changed: every token shows or hides its handle and model anew.
    void OnCameraChange(GameCamera& camera);

    static constexpr float kHandleZoom = 0.25f;
    std::map<int32_t, Layer> layers;
    eng::Handle<GameCamera> gameCamera;

protected:
    void OnCreated() override;

private:
    static int32_t token_layer_key(const Token& token);
    WorldController* m_world = nullptr;
    std::vector<Token*> m_tokens;
    std::vector<Infrastructure*> m_projects; ///< The projects of m_tokens, in its order.
    uint64_t m_camera_listener = 0;
};

} // namespace korvun::game
