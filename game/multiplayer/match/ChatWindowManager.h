#pragma once

namespace korvun::game {

/// The chat of a two-player match as the in-game screen sees it: the match's chat windows implement it, and the
/// screen hands it the chat key.
class ChatWindowManager {
public:
    virtual ~ChatWindowManager();
    /// The chat key was pressed over the map with no window in the way.
    virtual void HandleChatButton() = 0;
};

} // namespace korvun::game
