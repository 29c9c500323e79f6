#pragma once
// Practice: the question for a distance, and the message when none is there.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class QSpinBox;

namespace kvorlan {

// The distances a practice position can be asked at: the farthest positions need 15 moves.
inline constexpr int PracticeMinDistance = 1;
inline constexpr int PracticeMaxDistance = 15;

// The small question for the distance of a practice position: a number field limited to
// PracticeMinDistance..PracticeMaxDistance, OK (Enter) and Cancel (Esc).
class TPracticeDialog final : public QDialog {
public:
    // Over `owner`, starting at `distance`.
    TPracticeDialog(QWidget* owner, int distance);
    // The distance chosen.
    int Distance() const;
    // The number field.
    QSpinBox* Field() const { return field_; }

private:
    QSpinBox* field_;
};

// Asks for a distance over `owner`, starting at `distance`; nothing when the user cancels.
std::optional<int> AskPracticeDistance(QWidget* owner, int distance);

// The message when the database holds no position at `distance`.
QString NoPracticePositionText(int distance);

}  // namespace kvorlan
