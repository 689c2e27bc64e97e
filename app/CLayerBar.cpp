/*
 * Builds the layer bar: four view buttons, the boxes that show and blink redlines, and a check
 * list of the document's layers. The boxes write through to the shared settings, and the bar
 * reports to its owner through m_onCommand, m_onRedlinesChanged and m_onLayerChanged. SetDocument
 * refills the list and updates the controls, and a missing or empty document disables the buttons
 * and boxes. A check turn and a row click both toggle a layer's visibility; m_suppressToggle stops
 * the two from toggling the same layer twice.
 */
#include "app/CLayerBar.h"

#include "app/CLayerListModel.h"
#include "app/CZumeoDoc.h"
#include "controls/CCommandButton.h"
#include "controls/CHoverButton.h"
#include "controls/CLayerCheckListBox.h"
#include "controls/CToolImages.h"
#include "entities/CRukLayer.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/CDialogService.h"
#include "settings/CDrawDefaults.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// The order here is both the grid's column order and the index into m_buttons; Button() relies on
// the two lining up.
const CCommandButton kViewButtons[4] = {
    {CLayerBar::kWindowZoom, CToolImages::kWindowZoom, "窓ズーム"},
    {CLayerBar::kZoom, CToolImages::kZoom, "ズーム＋-"},
    {CLayerBar::kPan, CToolImages::kPan, "画面移動"},
    {CLayerBar::kFit, CToolImages::kFit, "全体表示"},
};

QCheckBox* MakeBox(const char* text, UINT id, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QStringLiteral("id_%1").arg(id));
    return box;
}

} // namespace

CLayerBar::CLayerBar(CDrawDefaults& settings, QWidget* parent)
    : CBkDialogBar(parent), m_settings(settings), m_layers(new CLayerListModel(this)),
      m_list(new CLayerCheckListBox(this)),
      m_showRedlines(MakeBox("朱書きの表示", kShowRedlines, this)),
      m_blink(MakeBox("点滅", kBlink, this)) {
    SetBkBitmapHandle(CToolImages::BarTile());
    m_list->setObjectName(QStringLiteral("id_%1").arg(kLayerList));
    m_list->SetIndent(11);
    m_list->setModel(m_layers);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QGridLayout;
    // m_buttons.size() must not exceed the four entries of kViewButtons.
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // A click reaches m_onCommand only once the owner has set it; before that, clicks do
        // nothing.
        auto* button = kViewButtons[i].Create(this, [this](UINT id) {
            if (m_onCommand)
                m_onCommand(id);
        });
        buttons->addWidget(button, 0, static_cast<int>(i));
        m_buttons[i] = button;
    }
    layout->addLayout(buttons);
    layout->addWidget(m_showRedlines);
    layout->addWidget(m_blink);
    layout->addWidget(m_list, 1);

    m_showRedlines->setChecked(m_settings.m_showRedlines != 0);
    m_blink->setChecked(m_settings.m_blinkRedlines != 0);
    // Blink can only be chosen while redlines are shown.
    m_blink->setEnabled(m_showRedlines->isChecked());

    connect(m_showRedlines, &QCheckBox::clicked, this, [this] { OnShowRedlinesClicked(); });
    connect(m_blink, &QCheckBox::clicked, this, [this] { OnBlinkClicked(); });
    // The flag is set on a check turn, so the click the list reports next does not toggle the
    // layer back.
    m_list->SetCheckTurnedHandler([this](int row) {
        m_suppressToggle = true;
        OnLayerCheckTurned(row);
    });
    connect(m_list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { OnItemClicked(index.row()); });
    UpdateControls();
}

void CLayerBar::SetDocument(CZumeoDoc* document) {
    m_document = document;
    FillLayers();
    UpdateControls();
}

void CLayerBar::FillLayers() {
    m_list->setEnabled(false);
    // A null document leaves the list empty.
    m_layers->Fill(m_document ? &m_document->m_layers : nullptr);
    const CRukLayer* longest = nullptr;
    // The longest name is chosen by byte count and then measured in pixels, and 50 pixels are
    // added for the scroll extent.
    for (int row = 0; row < m_layers->rowCount(); ++row) {
        const CRukLayer* layer = m_layers->Layer(row);
        if (!longest || layer->m_name.view().size() > longest->m_name.view().size())
            longest = layer;
    }
    m_list->setEnabled(true);
    m_list->SetHorizontalExtent(
        longest ? m_list->fontMetrics().horizontalAdvance(longest->m_name.ToQString()) + 50 : 0);
}

void CLayerBar::SetShowRedlines(bool on) {
    m_showRedlines->setChecked(on);
    // Turning the box off leaves blink's enabled state as it was; only turning it on enables
    // blink.
    if (on)
        m_blink->setEnabled(true);
}

// When keep is true the show box stays as it is; blink is reset to off in both the settings and
// the box either way.
void CLayerBar::ResetBoxes(bool keep) {
    if (!keep) {
        m_settings.m_showRedlines = 1;
        m_showRedlines->setChecked(true);
    }
    m_settings.m_blinkRedlines = 0;
    m_blink->setChecked(false);
}

void CLayerBar::UpdateControls() {
    // A document without objects disables the view buttons and both boxes.
    const bool objects = m_document && !m_document->m_objects.IsEmpty();
    for (CHoverButton* button : m_buttons)
        button->Enable(objects);
    m_showRedlines->setEnabled(objects);
    m_blink->setEnabled(objects && m_showRedlines->isChecked());
}

void CLayerBar::OnShowRedlinesClicked() {
    const bool show = m_showRedlines->isChecked();
    // m_isDrawingRedline is asked only when hiding, and only if it is set. While it answers true
    // the box is put back on and nothing else changes.
    if (!show && m_isDrawingRedline && m_isDrawingRedline()) {
        AfxMessageBox(CString(Cp932::FromUtf8("朱書き作図中は朱書きを非表示にできません。")),
                      MB_ICONEXCLAMATION);
        m_showRedlines->setChecked(true);
        return;
    }
    if (!show)
        m_blink->setChecked(false);
    m_blink->setEnabled(show);
    m_settings.m_showRedlines = show ? 1 : 0;
    // Blink is read after it may have been cleared, so hiding redlines also stores blink as off.
    m_settings.m_blinkRedlines = m_blink->isChecked() ? 1 : 0;
    if (m_document)
        m_document->ClearSelection();
    if (m_onRedlinesChanged)
        m_onRedlinesChanged();
}

void CLayerBar::OnBlinkClicked() {
    m_settings.m_blinkRedlines = m_blink->isChecked() ? 1 : 0;
    if (m_onRedlinesChanged)
        m_onRedlinesChanged();
}

void CLayerBar::OnItemClicked(int row) {
    // The flag is cleared on every click, so it covers only the one click after a check turn.
    const bool toggled = m_suppressToggle;
    m_suppressToggle = false;
    if (toggled || row < 0)
        return;
    OnLayerCheckTurned(row);
}

CRukLayer* CLayerBar::LayerAt(int row) const {
    return m_layers->Layer(row);
}

void CLayerBar::OnLayerCheckTurned(int row) {
    CRukLayer* layer = m_layers->Layer(row);
    if (!layer || !m_document)
        return;
    // Visibility flips through the model: a layer with m_visible 0 becomes visible, and any other
    // value makes it hidden.
    m_layers->SetVisible(row, layer->m_visible == 0);
    m_document->ClearSelection();
    if (m_onLayerChanged)
        m_onLayerChanged(*layer);
}

// Returns null for an id that is not one of the view buttons.
CHoverButton* CLayerBar::Button(UINT id) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (kViewButtons[i].id == id)
            return m_buttons[i];
    return nullptr;
}

std::vector<UINT> CLayerBar::ButtonIds() {
    std::vector<UINT> ids;
    for (const CCommandButton& button : kViewButtons)
        ids.push_back(button.id);
    return ids;
}
