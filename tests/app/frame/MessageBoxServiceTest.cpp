/*
 * Runs the real message box service on an OK/Cancel box. A zero-delay timer, which fires inside
 * the box's modal loop, sends the keys to the box. The timer records after each key whether the
 * box is still open and closes it if keys leave it open. The tests show that an auto-repeated
 * Escape, Return or Enter leaves the box open while a fresh key answers it, and that repeats pass
 * to other widgets once the box is gone.
 */
#include "app/CMessageBoxService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The key as the keyboard sends it to the box's focused button.
void Press(QWidget& box, Qt::Key key, bool repeat) {
    // Falls back to the box itself when no child has focus.
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    // The last argument marks the press as auto-repeat or fresh.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(target, &press);
}

// Runs the box of OK and Cancel, pressing the keys once it is open;
// whether it was still open after each press.
struct Pressed {
    int answer = 0;
    std::vector<bool> openAfter;
};

Pressed RunBox(const std::vector<std::pair<Qt::Key, bool>>& keys) {
    Pressed pressed;
    // Runs inside MessageBox's modal loop, where the open box is the active modal widget. pressed
    // is filled in before MessageBox returns.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            ADD_FAILURE() << "no box open";
            return;
        }
        for (const auto& [key, repeat] : keys) {
            // Stops once an earlier key has closed the box.
            if (!box->isVisible())
                break;
            Press(*box, key, repeat);
            pressed.openAfter.push_back(box->isVisible());
        }
        // Closes the box if keys left it open, so that MessageBox returns and the test ends.
        if (box->isVisible())
            box->close();
    });
    CMessageBoxService service;
    pressed.answer = service.MessageBox("変更を保存しますか?", "Zumeo", MB_OKCANCEL);
    return pressed;
}

struct HeldKeyCase {
    const char* name;
    Qt::Key key;
};

void PrintTo(const HeldKeyCase& heldKey, std::ostream* out) {
    *out << heldKey.name;
}

class HeldKeyTest : public ::testing::TestWithParam<HeldKeyCase> {};

TEST_P(HeldKeyTest, ARepeatOfAHeldKeyDoesNotAnswerTheBox) {
    // The repeated key must leave the box open (true), and the fresh Escape must then close it
    // (false) with the answer IDCANCEL.
    const Pressed pressed = RunBox({{GetParam().key, true}, {Qt::Key_Escape, false}});
    EXPECT_EQ(pressed.openAfter, (std::vector<bool>{true, false}));
    EXPECT_EQ(pressed.answer, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         ::testing::Values(HeldKeyCase{"Escape", Qt::Key_Escape},
                                           HeldKeyCase{"Return", Qt::Key_Return},
                                           HeldKeyCase{"Enter", Qt::Key_Enter}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxServiceTest, AFreshKeyAnswersTheBox) {
    const Pressed pressed = RunBox({{Qt::Key_Return, false}});
    EXPECT_EQ(pressed.openAfter, (std::vector<bool>{false}));
    EXPECT_EQ(pressed.answer, IDOK);
}

TEST(MessageBoxServiceTest, TheFilterGoesWithTheBox) {
    // Once that box is closed, a repeated Escape sent to a plain widget must still reach its
    // keyPressEvent. Repeats are held back only while the box is open.
    RunBox({{Qt::Key_Escape, false}});
    bool pressedThrough = false;
    struct Recorder : QWidget {
        bool* seen;
        explicit Recorder(bool* flag) : seen(flag) {}
        void keyPressEvent(QKeyEvent*) override { *seen = true; }
    } recorder(&pressedThrough);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&recorder, &repeat);
    EXPECT_TRUE(pressedThrough);
}

} // namespace
