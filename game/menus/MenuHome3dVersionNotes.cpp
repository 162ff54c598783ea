/*
 * Supplies the texts of the update notes that the home screen shows: one general note and the
 * history of all updates. Both go through one helper, which fills in the shared parts, so an entry
 * states only what differs. The home keeps the results from its building on, and GoUpdateNotes
 * turns the history into one scrolling text.
 */
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuHome3d.h"

#include <string>
#include <vector>

namespace korvun::game {

namespace {

// Fills a note from what varies between updates and leaves the rest at the struct's defaults, such
// as the "See Changelog" caption of the second button. The strings are taken by value and moved
// on, so literals are not copied a second time.
MenuHome3d::VersionUpdateInfo Note(
    std::string ident, std::string title, std::string icon, bool showLocalised, std::string description)
{
    MenuHome3d::VersionUpdateInfo note;
    note.ident = std::move(ident);
    note.title = std::move(title);
    note.icon = std::move(icon);
    note.showLocalised = showLocalised;
    note.description = std::move(description);
    // The same link for every note, looked up when the note is made. GoUpdateNotes opens it from
    // the second button and does nothing if it is empty.
    note.action2 = InfoTexts::Link("Links.announcements");
    return note;
}

} // namespace

// Names no particular update. The placeholder in its title is left standing here and is replaced
// only by NoteTitle.
MenuHome3d::VersionUpdateInfo MenuHome3d::GenericUpdateInfo()
{
    return Note("generic", "Update {app_version}", "", true,
        "A new update is out, you can read the changes by clicking the button below.");
}

std::vector<MenuHome3d::VersionUpdateInfo> MenuHome3d::VersionUpdateHistory()
{
    return {
        Note("0.7.2", "Campaign Update {app_version}", "", false,
            "Campaign mode arrives: lead one operation across several regions in a row, with a persistent world, "
            "perks to choose between regions and new threats as the campaign goes on."),
        Note("0.7.2.1", "Campaign Update {app_version}", "", false,
            "Fixes for the campaign: saves that would not load after a lost region, perk choices that were lost "
            "on quitting, and clearer texts on the campaign map."),
        Note("0.7.3.0", "Campaign Update {app_version}", "", false,
            "Campaign balance: fairer money between regions, insurgent perks that grow with the campaign and a "
            "campaign overview that shows each region's result."),
        Note("0.7.4.0", "Campaign Update {app_version}", "", false,
            "New campaign events and decisions, the campaign's statistics on the high-score screen and many small "
            "fixes found by our players."),
        Note("0.7.5.0", "Anniversary Update {app_version}", "", false,
            "A year of stabilising regions: new advisors, a refreshed main menu, and thanks to everyone who played "
            "and sent us their thoughts."),
        Note("0.7.6.1", "Speed Run Update {app_version}", "", false,
            "Race the clock: every region now records your fastest win, with speed-run leaderboards to compare "
            "your best times with other players."),
        Note("0.8.0.0", "The Challenge Update {app_version}", "", false,
            "The weekly challenge: a new region, governor and set of modifiers every week, one attempt each, and "
            "a leaderboard of its own."),
        Note("0.8.1.0", "New Region - Opium Trail {app_version}", "", false,
            "Opium Trail: a secluded river valley whose people depend on opium farming to survive, and so do the "
            "insurgents."),
        Note("0.10.0.2", "The Co-Op Update {app_version}", "", false,
            "Stabilise two regions side by side with a friend: share money, send help across the border and "
            "face the insurgency together."),
        Note("0.10.1.0", "Stats & Progression {app_version}", "", false,
            "Lifetime statistics for every game you play, new achievements, and progress that unlocks maps, "
            "governors and advisors along two chains."),
        Note("0.11.0.0", "Custom Scenarios Update {app_version}", "", false,
            "Build your own scenarios in the Scenario Creator, share them with the world and play what the "
            "community has made."),
        Note("0.11.2.7", "Vs Multiplayer Update - {app_version}", "", false,
            "Compete in the shadows: two players, two regions, one winner. Undermine your rival while you "
            "stabilise your own region."),
        Note("1.0.0.0", "1.0 Launch!", "", true,
            "Vesko is out of early access. Thank you for every report, suggestion and game along the way."),
        Note("1.1.0.0", "Official Scenarios out now!", "", true,
            "A series of official scenarios with devious new challenges and bizarre worlds, free for every "
            "player."),
        Note("1.1.1.0", "Official Scenarios Updated!", "scenarios2", true,
            "More official scenarios, and fixes to the ones you have played, from their objectives to their "
            "maps."),
        Note("1.1.2.0", "Official Scenarios Updated!", "scenarios2", true,
            "New official scenarios join the series, with ratings so you can tell us which ones you enjoyed."),
        Note("1.2.3.0", "The Spring Cleaning Update", "expert", true,
            "A clean sweep: faster loading, clearer menus, an expert tier of tips and many fixes across the "
            "game."),
    };
}

} // namespace korvun::game
