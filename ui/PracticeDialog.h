#pragma once
// Practice: the question for a distance, and the message when none is there.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "base/Checksum.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace kvorlan {

// The distances a practice position can be asked at: the farthest positions need 15 moves.
inline constexpr int PracticeMinDistance = 1;
inline constexpr int PracticeMaxDistance = FarthestDistance;

// The small question for the distance of a practice position: a number field for
// PracticeMinDistance..PracticeMaxDistance, OK (Enter) and Cancel (Esc). A number out of the range
// stays as typed and is refused with a word under the field: OK is off and Enter does nothing.
class TPracticeDialog final : public QDialog {
public:
    // Over `owner`, starting at `distance`.
    TPracticeDialog(QWidget* owner, int distance);
    // The distance chosen.
    int Distance() const;
    // The number field.
    QSpinBox* Field() const { return field_; }
    // The word under the field while its text is no distance of the range; empty otherwise.
    QString Refusal() const;
    // Accepts only a distance of the range.
    void accept() override;

protected:
    // Keeps Enter from the field while its text is refused.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field's text as a distance of the range, if it is one.
    std::optional<int> TypedDistance() const;
    // Shows or clears the refusal and turns OK on or off, after each change of the text.
    void ShowRefusal();

    QSpinBox* field_;
    QLabel* refusal_;
    QPushButton* ok_ = nullptr;
};

// Asks for a distance over `owner`, starting at `distance`; nothing when the user cancels.
std::optional<int> AskPracticeDistance(QWidget* owner, int distance);

// The refusal of a number out of PracticeMinDistance..PracticeMaxDistance.
QString PracticeRangeText();

// The message when the database holds no position at `distance`.
QString NoPracticePositionText(int distance);

// What retry says before any practice: there is no start to go back to.
QString NoPracticeYetText();

}  // namespace kvorlan
