// Escape pressed while a drawing is read or analysed: the status bar says
// at once that the open stops, and the open hands over no more than a
// press during the analysis lets it.
#include "ImportFixture.h"
#include "app/CPorBlockImport.h"
#include "app/CStatusProgress.h"
#include "platform/win/CKeyState.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QWindow>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A caption painted, with the number of Escape questions asked by then.
struct Painted {
    QString caption;
    std::size_t questions;
};

struct EscapeStopCase {
    const char* name;
    // Through the DXF plug-in, whose reading the key stops; else the stand-in
    // hands over POR data without asking, and the analysis is stopped.
    bool dxf;
    // The question that finds Escape down first.
    std::size_t press;
};

void PrintTo(const EscapeStopCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kLines = 8000;
// A line's record holds at least its type, size, two points and pen.
constexpr std::size_t kLeastLineRecord = 40;

class EscapeStopTest : public ImportFixture, public ::testing::WithParamInterface<EscapeStopCase> {
protected:
    EscapeStopTest() {
        // Painted only where shown.
        m_statusBar.show();
        QDeadlineTimer deadline(5000);
        while (!m_statusBar.windowHandle()->isExposed() && !deadline.hasExpired())
            QCoreApplication::processEvents();
        m_painter.m_painted = &m_painted;
        m_painter.m_questions = &m_questions;
        qApp->installEventFilter(&m_painter);
        CKeyState::SetReader([this](int virtualKey) -> std::optional<bool> {
            if (virtualKey != VK_ESCAPE)
                return std::nullopt;
            if (++m_questions == GetParam().press)
                m_objectsAtThePress = static_cast<std::size_t>(m_document.m_objects.GetCount());
            return m_questions >= GetParam().press;
        });
    }
    ~EscapeStopTest() override {
        qApp->removeEventFilter(&m_painter);
        CKeyState::SetReader({});
        CKeyState::Clear();
    }

    // Notes every caption a label paints.
    class Painter final : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                if (const auto* label = qobject_cast<const QLabel*>(watched))
                    m_painted->push_back({label->text(), *m_questions});
            return false;
        }
        std::vector<Painted>* m_painted = nullptr;
        const std::size_t* m_questions = nullptr;
    };

    CString Drawing() {
        if (!GetParam().dxf) {
            PorBlockWriter block;
            block.Append(MakeHeader(3003, 1000));
            for (LONG i = 0; i < kLines; ++i)
                block.Append(MakeNamedLine("L", {0, i}, {1000, i}, "0"));
            block.Append(MakeEnd());
            return WriteDrawing("plan.por", block.Data());
        }
        std::string text = "  0\nSECTION\n  2\nENTITIES\n";
        for (int i = 0; i < kLines; ++i)
            text += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(i) + "\n 20\n0\n 11\n" +
                    std::to_string(i) + "\n 21\n10\n";
        text += "  0\nENDSEC\n  0\nEOF\n";
        return WriteDrawing("plan.dxf",
                            std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
    }

    Painter m_painter;
    std::vector<Painted> m_painted;
    std::size_t m_questions = 0;
    std::size_t m_objectsAtThePress = 0;
};

// Mended: the bar went on saying that the drawing was read or analysed
// until the open ended, and a reading the key stopped was analysed whole:
// everything read before the key became objects after it.
TEST_P(EscapeStopTest, SaysSoAtOnceAndHandsOverLittleAfterTheKey_Mended) {
    const CString drawing = Drawing();
    ASSERT_EQ(m_document.ImportByPlugin(
                  GetParam().dxf ? CString(CZumeoDoc::kDxfLibrary) : PorPlugIn(), drawing),
              1);
    ASSERT_GE(m_questions, GetParam().press) << "the open ended before the press";
    EXPECT_TRUE(m_document.ReadingStopped());
    EXPECT_TRUE(m_document.m_partial);

    const QString stopping = CString(CStatusProgress::kStopping).ToQString();
    std::optional<std::size_t> shownAt;
    for (const Painted& painted : m_painted)
        if (painted.caption == stopping && !shownAt)
            shownAt = painted.questions;
    ASSERT_TRUE(shownAt) << "the bar never said that the open stops";
    EXPECT_EQ(*shownAt, GetParam().press) << "said only after further questions";

    const auto objects = static_cast<std::size_t>(m_document.m_objects.GetCount());
    EXPECT_GT(objects, 0u);
    EXPECT_LE(objects - m_objectsAtThePress, CPorBlockImport::EscapeBytes / kLeastLineRecord)
        << objects << " objects, " << m_objectsAtThePress << " at the press";
}

// The DXF plug-in asks once per entity: the key comes when 4,000 lines are
// read. The analysis asks once per so many bytes of objects: the second
// question.
INSTANTIATE_TEST_SUITE_P(Phases, EscapeStopTest,
                         ::testing::Values(EscapeStopCase{"WhileTheFileIsRead", true, 4000},
                                           EscapeStopCase{"WhileTheDrawingIsAnalysed", false, 2}),
                         [](const ::testing::TestParamInfo<EscapeStopCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
