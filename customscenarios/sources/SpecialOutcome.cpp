/*
 * Builds the list of special mechanics, pairing each offered value with a full sentence that
 * describes its effect and with a shared bullet icon. The code here only supplies descriptions; it
 * does not change any cost or unlock itself. InsuructorSmugglerConditionRemove, ADCostIncrease and
 * Placeholder exist in the enum but have no option here.
 */
#include "customscenarios/sources/SpecialOutcome.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

SpecialOutcome::SpecialOutcome()
{
    // Unlike the dropdown lists, these labels are stored already translated.
    AddOption(Type::TCTank,
        Locale::Text<Tags::SpecialOutcome>(
            "Special Mechanic: This initiative is changed to a Tank, when playing as the Tank Commander."),
        "icons/bullet");
    AddOption(Type::DDEvolve,
        Locale::Text<Tags::SpecialOutcome>(
            "Special Mechanic: Funded at the start of the game, when playing as the Development Director."),
        "icons/bullet");
    AddOption(Type::DDCostReduce,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Reduced cost when playing as the Development Director."),
        "icons/bullet");
    AddOption(Type::DDCostIncrease,
        Locale::Text<Tags::SpecialOutcome>(
            "Special Mechanic: Increased cost when playing as the Development Director."),
        "icons/bullet");
    // The amount is fixed text inside the label, not a number inserted at run time, so a change to
    // that cost has to be repeated in this sentence. The same holds for the $0 of WLCostSet0.
    AddOption(Type::TCCostSet6,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Cost set to $6 when playing as the Tank Commander."),
        "icons/bullet");
    AddOption(Type::TCCostIncrease,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Increased cost when playing as the Tank Commander."),
        "icons/bullet");
    AddOption(Type::TCCostReduce,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Reduce cost when playing as the Tank Commander."),
        "icons/bullet");
    AddOption(Type::WLEvolve,
        Locale::Text<Tags::SpecialOutcome>(
            "Special Mechanic: Funded at the start of the game, when playing as the Warlord."),
        "icons/bullet");
    AddOption(Type::WLCostIncrease,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Increased cost when playing as Warlord."),
        "icons/bullet");
    AddOption(Type::WLCostSet0,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Cost set to $0 when playing as Warlord"), "icons/bullet");
    AddOption(Type::SMCostIncrease,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Increased cost when playing as the Smuggler."),
        "icons/bullet");
    // The sequence leaves the numeric order here: this value is 17, yet it stands between
    // SMCostIncrease (10) and GECostIncrease (12).
    AddOption(Type::InstructorConditionRemove,
        Locale::Text<Tags::SpecialOutcome>(
            "Special Mechanic: Removes unlock dependency on Coalition Unit 1 when using Instructor advisor."),
        "icons/bullet");
    AddOption(Type::GECostIncrease,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Increased cost when playing as the General."),
        "icons/bullet");
    // The two adjacent literals are joined by the compiler into one string before Locale receives
    // it. The space that ends the first piece is needed, or the sentence would read
    // "Unlockedwhen".
    AddOption(Type::InsurgentUnlock,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Unlocked when Insurgency starts by default. Unlocked "
                                           "when the game starts when playing as General."),
        "icons/bullet");
    AddOption(Type::CheatEvolve,
        Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Unlocked for free when using 'Shock & Awe' Cheat."),
        "icons/bullet");
    // This mechanic depends on time alone, so its text names no governor, advisor or cheat.
    AddOption(Type::DamCostDynamic, Locale::Text<Tags::SpecialOutcome>("Special Mechanic: Cost changes over time."),
        "icons/bullet");
    AddOption(Type::ZoneAction,
        Locale::Text<Tags::SpecialOutcome>(
            "Special Mechanic: Initiative rollout is linked to this Initiative, will always rollout to Zones."),
        "icons/bullet");
}

} // namespace com::korvunworks::foundation::sources
