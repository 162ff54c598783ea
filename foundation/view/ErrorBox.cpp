/*
 * Keeps a short queue of timed messages and maps it onto a fixed set of rows. Enqueue and expiry
 * both end in ReloadErrorList, which lays out the whole queue again, while OnFrame runs the timers
 * and touches only the alpha of fading rows.
 */
#include "foundation/view/ErrorBox.h"

#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/ui/LayoutGroup.h"

#include <algorithm>

namespace korvun::engine {

void ErrorBox::OnCreated()
{
    for (const eng::Handle<ErrorMessageRow>& row : errorMessages)
        if (ErrorMessageRow* shown = row.Get()) shown->Hide();
    // Flipping the list once lets the index sums below stay the same in both directions.
    if (reverse) {
        std::reverse(errorMessages.begin(), errorMessages.end());
        if (eng::VerticalLayoutGroup* group = layoutGroup.Get())
            group->childAlignment = eng::TextAlignment::UpperCenter;
    }
}

ErrorMessageRow* ErrorBox::Row(int index) const
{
    if (index < 0 || index >= static_cast<int>(errorMessages.size())) return nullptr;
    return errorMessages[static_cast<size_t>(index)].Get();
}

void ErrorBox::Enqueue(const std::string& message, float time)
{
    errors.emplace_back(time, message, kFadeSeconds);
    ReloadErrorList();
}

void ErrorBox::ReloadErrorList()
{
    while (errors.size() > static_cast<size_t>(kRows))
        errors.erase(errors.begin());
    const int count = static_cast<int>(errors.size());
    for (int i = 0; i < kRows; ++i) {
        if (i < count) {
            // Two messages take rows 1 and 2, and row 0 is hidden below. Passing the current fade
            // keeps a half-faded message at its alpha when it changes rows.
            if (ErrorMessageRow* row = Row(i - count + kRows))
                row->Refresh(errors[static_cast<size_t>(i)].message, errors[static_cast<size_t>(i)].fade(), true);
        } else if (ErrorMessageRow* row = Row(kRows - 1 - i)) {
            row->Hide();
        }
    }
}

void ErrorBox::OnFrame()
{
    const float dt = eng::Time::deltaTime();
    // Runs from the back so that erasing an entry leaves the indices still to be visited valid.
    for (int i = static_cast<int>(errors.size()) - 1; i >= 0; --i) {
        ErrorMessage& error = errors[static_cast<size_t>(i)];
        error.time -= dt;
        if (error.time > 0.0f) continue;
        error.fadeTime -= dt;
        if (ErrorMessageRow* row = Row(i - static_cast<int>(errors.size()) + kRows)) row->UpdateFade(error.fade());
        if (error.fadeTime <= 0.0f) {
            errors.erase(errors.begin() + i);
            change = true;
        }
    }
    if (change) {
        ReloadErrorList();
        change = false;
    }
}

void ErrorBox::Reflect(eng::Fields& f)
{
    f.Add("errorMessages", errorMessages);
    f.Add("reverse", reverse);
    f.Add("layoutGroup", layoutGroup);
}

} // namespace korvun::engine
