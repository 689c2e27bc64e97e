/*
 * One page of the redline palette, built for either the text page or the shape page, whose
 * controls edit the CPaletteStyle held by the palette dialog. Builders create the kind buttons,
 * layer combo, pen width combo, pen colour button and swatches, tooltip edit with its history
 * menu, font combo and preview, and wire their signals to the On handlers. Each handler checks its
 * input, stores it in the shared style and calls FollowChange. FollowChange reapplies the style to
 * the host's pending markup, writes the profile key only while such markup exists, and redraws the
 * preview. m_filling, set through a scoped rollback whenever the page fills its own controls,
 * makes the handlers ignore the signals that filling raises.
 */
#include "ui/CRedStylePage.h"

#include "controls/CHoverButtonEx.h"
#include "markups/CMarkupKinds.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CNumberFormat.h"
#include "platform/win/CProfile.h"
#include "ui/CPaletteStyle.h"
#include "ui/CRedStylePreview.h"
#include "ui/CRedlineDlg.h"
#include "ui/KindIcons.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

// Same section as CPaletteStyle, so keys written here are the ones its readers load.
constexpr const char* kSection = "REDDLG";
// Longest history label, in characters, before HistoryLabel cuts it.
constexpr int kHistoryLimit = 100;
constexpr int kSwatchSize = 14;

QString ObjectName(int id) {
    return QStringLiteral("id_%1").arg(id);
}

// This entry sits between the recent layer names and the drawing's layers; it carries no item
// data, and choosing it only restores the shown name.
QString LayerSeparator() {
    return QStringLiteral("---図面内画層---");
}

} // namespace

// Holds a reference to the palette, which must outlive the page; m_page picks the key suffix and
// is not changed here.
CRedStylePage::CRedStylePage(CRedlineDlg& palette, int page) : m_palette(palette), m_page(page) {}

// Every page built on the same palette edits this one style object.
CPaletteStyle& CRedStylePage::Style() const {
    return m_palette.m_style;
}

CRedlineHost& CRedStylePage::Host() const {
    return m_palette.Host();
}

// With pending markup, the track is redrawn before and after the style is applied and the key is
// written in between; with none, only the preview changes and nothing reaches the profile.
void CRedStylePage::FollowChange(const std::function<void()>& writeKey) {
    if (Host().HasPendingMarkup()) {
        Host().RedrawPendingTrack();
        Host().ApplyStyle(Style());
        if (writeKey)
            writeKey();
        Host().RedrawPendingTrack();
    }
    RedrawPreview();
}

void CRedStylePage::WriteKey(const char* key, int value) const {
    CProfile::WriteProfileInt(kSection, key, value);
}

void CRedStylePage::WriteKey(const char* key, const CString& value) const {
    CProfile::WriteProfileString(kSection, key, value.c_str());
}

QByteArray CRedStylePage::PageKey(const char* stem) const {
    // Example: PageKey("PENWIDTH") gives PENWIDTH1 on the text page and PENWIDTH2 on any other
    // page.
    return QByteArray(stem) + (m_page == CPaletteStyle::kTextPage ? "1" : "2");
}

// ---- Builders

QComboBox* CRedStylePage::MakeCombo(int id, bool editable, bool textInput) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(ObjectName(id));
    combo->setEditable(editable);
    // Text fields take the input method, numeric fields do not.
    combo->setAttribute(Qt::WA_InputMethodEnabled, textInput);
    // Only an editable combo has a line edit, so the attribute is also set there when one exists.
    if (combo->lineEdit())
        combo->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, textInput);
    return combo;
}

QLineEdit* CRedStylePage::MakeEdit(int id, bool textInput) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ObjectName(id));
    edit->setAttribute(Qt::WA_InputMethodEnabled, textInput);
    return edit;
}

QToolButton* CRedStylePage::MakeButton(int id, const QString& text) {
    auto* button = new QToolButton(this);
    button->setObjectName(ObjectName(id));
    button->setText(text);
    return button;
}

QToolButton* CRedStylePage::MakeSwatch(int id) {
    QToolButton* swatch = MakeButton(id, QString());
    swatch->setFixedSize(kSwatchSize, kSwatchSize);
    swatch->setAutoRaise(false);
    return swatch;
}

// tips must hold at least as many entries as kinds; button i gets the id kFirstKindButton + i and
// selects its captured kind when clicked.
void CRedStylePage::MakeKindButtons(const std::vector<int>& kinds,
                                    const std::vector<QString>& tips) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto* button = new CHoverButtonEx(this);
        button->setObjectName(ObjectName(kFirstKindButton + static_cast<int>(i)));
        const KindIcons::Set icons = KindIcons::ForKind(kinds[i]);
        button->LoadBitmaps(icons.normal, icons.hover, icons.pressed, icons.disabled);
        button->setToolTip(tips[i]);
        const int kind = kinds[i];
        connect(button, &QAbstractButton::clicked, this, [this, kind] { SelectKind(kind); });
        m_kindButtons.push_back({kind, button});
    }
}

void CRedStylePage::MakeCommonControls() {
    m_layerCombo = MakeCombo(kLayerCombo, true, true);
    m_layerList = new QListWidget(this);
    m_layerList->setObjectName(ObjectName(kLayerList));
    // ReloadCombos fills this list with the drawing's layers, but it stays hidden.
    m_layerList->hide();
    m_penWidthCombo = MakeCombo(kPenWidthCombo, true, false);
    for (const QString& entry : PenWidthEntries())
        m_penWidthCombo->addItem(entry);
    m_penColorButton = MakeButton(kPenColorButton, QString());
    m_penColorButton->setFixedSize(28, 18);
    // Swatch i shows ColorTable entry i, and OnPenSwatch reads the same entry, so the table must
    // hold at least kPenSwatches colours.
    for (int i = 0; i < kPenSwatches; ++i) {
        QToolButton* swatch = MakeSwatch(kFirstSwatch + i);
        swatch->setIcon(CRedlineDlg::ColorIcon(
            CRedlineDlg::ColorTable()[static_cast<std::size_t>(i)], swatch->size()));
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { OnPenSwatch(i); });
        m_penSwatches.push_back(swatch);
    }
    m_tooltipEdit = MakeEdit(kTooltipEdit, true);
    m_tooltipHistory = MakeButton(kTooltipHistory, QStringLiteral("▼"));
    m_fontCombo = MakeCombo(kFontCombo, false, false);
    // The default face is entry 0, and host fonts follow without duplicates, so ShowFace can
    // always fall back on it.
    m_fontCombo->addItem(CPaletteStyle().m_faceName.ToQString());
    for (const CString& face : Host().FontNames())
        if (m_fontCombo->findText(face.ToQString()) < 0)
            m_fontCombo->addItem(face.ToQString());
    m_preview = new CRedStylePreview(m_palette, this);
    m_preview->setObjectName(ObjectName(kPreview));

    // Picking from the list passes its index so LayerNameOf can use the stored bytes; finishing an
    // edit passes -1, meaning typed text.
    connect(m_layerCombo, &QComboBox::activated, this, [this](int entry) { OnLayerChosen(entry); });
    connect(m_layerCombo->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnLayerChosen(-1); });
    // A list pick counts as not typed, so an empty pick is refused, while finished editing counts
    // as typed.
    connect(m_penWidthCombo, &QComboBox::activated, this,
            [this](int index) { OnPenWidthChosen(m_penWidthCombo->itemText(index), false); });
    connect(m_penWidthCombo->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { OnPenWidthChosen(m_penWidthCombo->currentText(), true); });
    connect(m_penColorButton, &QAbstractButton::clicked, this, [this] { OnPenColorButton(); });
    connect(m_tooltipEdit, &QLineEdit::textEdited, this, [this] { OnTooltipChanged(); });
    connect(m_tooltipHistory, &QAbstractButton::clicked, this, [this] { OnTooltipHistory(); });
    connect(m_fontCombo, &QComboBox::activated, this, [this] { OnFontChosen(); });
}

// Returns nullptr when no button was made for the kind.
CHoverButtonEx* CRedStylePage::KindButton(int kind) const {
    for (const KindEntry& entry : m_kindButtons)
        if (entry.kind == kind)
            return entry.button;
    return nullptr;
}

const std::vector<QString>& CRedStylePage::PenWidthEntries() {
    // Built once and shared; the entries use the two-decimal form that PenWidthText produces.
    static const std::vector<QString> entries = {
        QStringLiteral("0.00"), QStringLiteral("0.05"), QStringLiteral("0.09"),
        QStringLiteral("0.13"), QStringLiteral("0.15"), QStringLiteral("0.18"),
        QStringLiteral("0.20"), QStringLiteral("0.25"), QStringLiteral("0.30"),
        QStringLiteral("0.35"), QStringLiteral("0.40"), QStringLiteral("0.50"),
        QStringLiteral("0.53"), QStringLiteral("0.60"), QStringLiteral("0.70"),
        QStringLiteral("0.80"), QStringLiteral("0.90"), QStringLiteral("1.00"),
        QStringLiteral("1.06"), QStringLiteral("1.20"), QStringLiteral("1.40"),
        QStringLiteral("1.58"), QStringLiteral("2.00"), QStringLiteral("2.11")};
    return entries;
}

QString CRedStylePage::HistoryLabel(const CString& text) {
    QString label = text.ToQString();
    // CRLF becomes a single space first, then each remaining pilcrow, LF or CR becomes a space. A
    // 130-character entry shows as its first 100 characters plus "...".
    label.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar breakChar : {QChar(u'¶'), QChar(u'\n'), QChar(u'\r')})
        label.replace(breakChar, QLatin1Char(' '));
    // Characters, not bytes: a cut never splits a character.
    if (label.size() > kHistoryLimit)
        label = label.left(kHistoryLimit) + QStringLiteral("...");
    return label;
}

// ---- Kind selection

void CRedStylePage::SelectKind(int kind) {
    // Without a document, or when redlines cannot be made visible, the selection is cleared and
    // the style's kind is left as it was.
    if (!Host().HasDocument() || !Host().EnsureRedlinesVisible()) {
        m_selectedKind = CPaletteStyle::kNoKind;
        return;
    }
    m_selectedKind = kind;
    Style().m_kind = kind;
    // Choosing a kind leaves edit mode and drops the selected object before the host starts the
    // new kind.
    if (m_palette.EditMode()) {
        m_palette.m_selected = nullptr;
        m_palette.SetEditMode(0);
    }
    Host().StartRedlineKind(kind);
    RefreshControls();
    RedrawPreview();
    // The image prompt comes only after the controls and preview are refreshed.
    if (kind == CPaletteStyle::kImage)
        Host().AskForImage();
}

void CRedStylePage::RedrawPreview() {
    if (m_preview)
        m_preview->update();
}

// ---- Layout

QLabel* CRedStylePage::Caption(const char* utf8) {
    return new QLabel(QString::fromUtf8(utf8), this);
}

QHBoxLayout* CRedStylePage::KindRow() const {
    // The returned layout has no parent; the caller must add it to one.
    auto* row = new QHBoxLayout;
    for (const KindEntry& entry : m_kindButtons)
        row->addWidget(entry.button);
    row->addStretch();
    return row;
}

QHBoxLayout* CRedStylePage::PenColorRow() const {
    auto* row = new QHBoxLayout;
    row->addWidget(m_penColorButton);
    for (QToolButton* swatch : m_penSwatches)
        row->addWidget(swatch);
    row->addStretch();
    return row;
}

// ---- Layer

bool CRedStylePage::AcceptLayer() {
    // This checks the typed name even when it equals the current one; on refusal the style stays
    // unchanged.
    const CString layer = TypedLayerName(m_layerCombo->currentText());
    const CString refusal = LayerRefusal(layer);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    Style().m_layerName = layer;
    return true;
}

CString CRedStylePage::LayerRefusal(const CString& name) const {
    // An empty result means the name is accepted; an empty name or a hidden layer is refused with
    // a message.
    if (name.IsEmpty())
        return CString::FromUtf8("画層名を入力してください。");
    if (Host().IsLayerHidden(name))
        return CString::FromUtf8("指定した画層は、現在表示がOFFになっています。\n"
                                 "表示をONにするか、別の画層名を指定してください。");
    return CString();
}

void CRedStylePage::ReloadCombos() {
    // Clearing and refilling emit combo signals; the rollback keeps m_filling set until return, so
    // OnLayerChosen ignores them.
    const QScopedValueRollback<bool> filling(m_filling, true);
    m_layerCombo->clear();
    m_layerList->clear();
    for (const CString& name : Host().RecentTexts(CRedlineHost::kLayerNames))
        AddLayerEntry(name);
    // The separator and the drawing's layers are added only when the drawing has layers; the
    // hidden list holds just those, not the recent names.
    if (const std::vector<CString> layers = Host().LayerNames(); !layers.empty()) {
        m_layerCombo->addItem(LayerSeparator());
        for (const CString& layer : layers) {
            AddLayerEntry(layer);
            m_layerList->addItem(layer.ToQString());
        }
    }
    ShowLayerName();
}

void CRedStylePage::AddLayerEntry(const CString& name) {
    // The raw bytes travel as item data, so a name whose text does not convert back keeps its
    // exact bytes.
    m_layerCombo->addItem(name.ToQString(), QByteArray(name.c_str(), name.GetLength()));
}

CString CRedStylePage::LayerNameOf(int entry) const {
    const QVariant bytes = m_layerCombo->itemData(entry);
    // Entries without byte data, such as the separator, fall back to their text.
    if (bytes.typeId() != QMetaType::QByteArray)
        return TypedLayerName(m_layerCombo->itemText(entry));
    const QByteArray name = bytes.toByteArray();
    return CString(name.constData(), static_cast<int>(name.size()));
}

CString CRedStylePage::TypedLayerName(const QString& text) const {
    // The layer name shown stands for itself: its text may not give its
    // bytes back.
    if (text == Style().m_layerName.ToQString())
        return Style().m_layerName;
    return CString::FromQString(text);
}

void CRedStylePage::ShowLayerName() {
    const QScopedValueRollback<bool> filling(m_filling, true);
    // Names that show alike are told apart by their entries: the layer's
    // own is the current one, the drawing's before a recent one, and none
    // for a name no entry holds.
    const CString& name = Style().m_layerName;
    const QByteArray bytes(name.c_str(), name.GetLength());
    // Searching back from the last entry reaches a drawing layer, added after the recent names,
    // before a recent entry with the same bytes; with no match the index is -1 and the name
    // appears only as edit text.
    int current = m_layerCombo->count() - 1;
    while (current >= 0 && m_layerCombo->itemData(current) != bytes)
        --current;
    m_layerCombo->setCurrentIndex(current);
    m_layerCombo->setEditText(name.ToQString());
}

void CRedStylePage::OnLayerChosen(int entry) {
    if (m_filling)
        return;
    const QString text = m_layerCombo->currentText();
    // The separator is never a layer; picking it only puts the current name back.
    if (text == LayerSeparator()) {
        ShowLayerName();
        return;
    }
    const CString name = entry >= 0 ? LayerNameOf(entry) : TypedLayerName(text);
    // An unchanged name writes nothing and skips FollowChange.
    if (name == Style().m_layerName)
        return;
    const CString refusal = LayerRefusal(name);
    // On refusal the combo goes back to the style's name, which has not been changed.
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        ShowLayerName();
        return;
    }
    Style().m_layerName = name;
    FollowChange([this] {
        CProfile::WriteProfileDrawingText(kSection, PageKey("LAYER"), Style().m_layerName);
    });
}

// ---- Pen width

bool CRedStylePage::AcceptPenWidth() {
    // Parses the trimmed Latin-1 text with Atof; this path has no separate empty-text check.
    const double width =
        CNumberFormat::Atof(m_penWidthCombo->currentText().trimmed().toLatin1().constData());
    if (width < 0.0 || width > CPaletteStyle::kMaxPenWidth) {
        Warn("範囲外の線幅です。0.00～2.11の範囲を入力してください。");
        return false;
    }
    Style().m_penWidth = width;
    return true;
}

bool CRedStylePage::ReadPenWidth(const QString& text, bool typed, double* width) {
    const QByteArray bytes = text.trimmed().toLatin1();
    // Only a list pick with empty text gets the empty-text warning; typed text goes straight to
    // Atof.
    if (!typed && bytes.isEmpty()) {
        Warn("線幅を入力してください。");
        return false;
    }
    const double value = CNumberFormat::Atof(bytes.constData());
    // The range is inclusive at both ends: 0 and kMaxPenWidth are both accepted.
    if (value < 0.0 || value > CPaletteStyle::kMaxPenWidth) {
        Warn("0.00～2.11の範囲を入力してください。");
        return false;
    }
    *width = value;
    return true;
}

void CRedStylePage::OnPenWidthChosen(const QString& text, bool typed) {
    if (m_filling)
        return;
    double width = 0.0;
    if (!ReadPenWidth(text, typed, &width)) {
        // The guard keeps this handler from acting on signals raised while the last accepted width
        // is put back.
        const QScopedValueRollback<bool> filling(m_filling, true);
        m_penWidthCombo->setEditText(PenWidthText());
        return;
    }
    Style().m_penWidth = width;
    FollowChange([this] {
        WriteKey(PageKey("PENWIDTH"), CString(CNumberFormat::Fixed(Style().m_penWidth, 2)));
    });
}

// ---- Pen colour

void CRedStylePage::OnPenSwatch(int index) {
    const COLORREF color = CRedlineDlg::ColorTable()[static_cast<std::size_t>(index)];
    // The note kind has its own pen colour and the shared PENCOLOR3 key; every other kind uses the
    // page's PENCOLOR key.
    const bool note = Style().m_kind == CPaletteStyle::kNote;
    (note ? Style().m_notePenColor : Style().m_penColor) = color;
    ShowPenColor(color);
    FollowChange([this, note, color] {
        WriteKey(note ? "PENCOLOR3" : PageKey("PENCOLOR").constData(), static_cast<int>(color));
    });
}

void CRedStylePage::OnPenColorButton() {
    const bool note = Style().m_kind == CPaletteStyle::kNote;
    COLORREF color = note ? Style().m_notePenColor : Style().m_penColor;
    // Cancelling the dialog changes nothing and writes nothing.
    if (!AskColor(&color))
        return;
    (note ? Style().m_notePenColor : Style().m_penColor) = color;
    ShowPenColor(color);
    FollowChange([this, note, color] {
        WriteKey(note ? "PENCOLOR3" : PageKey("PENCOLOR").constData(), static_cast<int>(color));
    });
}

bool CRedStylePage::AskColor(COLORREF* color) {
    QColorDialog dialog(CRedlineDlg::ToQColor(*color), this);
    // The dialog runs through CDialogService, and only an accepted result changes *color.
    if (CDialogService::Current().RunModal(dialog) != QDialog::Accepted)
        return false;
    *color = CRedlineDlg::FromQColor(dialog.currentColor());
    return true;
}

void CRedStylePage::ShowPenColor(COLORREF color) {
    m_penColorButton->setIcon(CRedlineDlg::ColorIcon(color, m_penColorButton->size()));
}

// ---- Tooltip and font

void CRedStylePage::OnTooltipChanged() {
    if (m_filling)
        return;
    // Reached through textEdited, which Qt emits only for user edits, so text the page sets itself
    // does not arrive here.
    Style().m_tooltip = CString::FromQString(m_tooltipEdit->text());
    FollowChange([this] { WriteKey(PageKey("TOOLTIP"), PilcrowText::Encode(Style().m_tooltip)); });
}

CString CRedStylePage::ChooseFromHistory(const std::vector<CString>& texts) {
    if (texts.empty())
        return CString();
    QMenu menu(this);
    for (std::size_t i = 0; i < texts.size(); ++i)
        menu.addAction(HistoryLabel(texts[i]))->setData(static_cast<int>(i));
    const QAction* chosen = menu.exec(QCursor::pos());
    // A dismissed menu, like an empty list, yields an empty string, which OnTooltipHistory treats
    // as no choice.
    if (!chosen)
        return CString();
    // Stored pilcrows become line breaks before the text reaches the edit.
    return PilcrowText::Decode(texts[static_cast<std::size_t>(chosen->data().toInt())]);
}

void CRedStylePage::OnTooltipHistory() {
    const CString text = ChooseFromHistory(Host().RecentTexts(CRedlineHost::kTooltipTexts));
    if (text.IsEmpty())
        return;
    m_tooltipEdit->setText(text.ToQString());
    // setText does not emit textEdited, so the change is passed on by hand.
    OnTooltipChanged();
}

void CRedStylePage::OnFontChosen() {
    if (m_filling)
        return;
    Style().m_faceName = CString::FromQString(m_fontCombo->currentText());
    FollowChange([this] {
        // The host's pending face and the FONT key are updated only while markup is pending.
        Host().SetPendingFace(Style().m_faceName);
        WriteKey(PageKey("FONT"), Style().m_faceName);
    });
}

void CRedStylePage::ShowFace(bool enabled) {
    m_fontCombo->setEnabled(enabled);
    if (!enabled) {
        // A disabled combo shows no entry.
        m_fontCombo->setCurrentIndex(-1);
        return;
    }
    int index = m_fontCombo->findText(Style().m_faceName.ToQString());
    // A face missing from the list resets the style to the default face, which has been entry 0
    // since MakeCommonControls.
    if (index < 0) {
        Style().m_faceName = CPaletteStyle().m_faceName;
        index = m_fontCombo->findText(Style().m_faceName.ToQString());
    }
    m_fontCombo->setCurrentIndex(index);
}

void CRedStylePage::ShowCommonControls(bool penEnabled, COLORREF penColor) {
    for (const KindEntry& entry : m_kindButtons) {
        // Only the current kind's button stays latched; buttons whose kind has no tool class are
        // disabled.
        entry.button->SetLatched(entry.kind == Style().m_kind);
        entry.button->setEnabled(CMarkupKinds::HasToolClass(entry.kind));
    }
    m_layerCombo->setEnabled(true);
    ShowLayerName();
    m_penColorButton->setEnabled(penEnabled);
    for (QToolButton* swatch : m_penSwatches)
        swatch->setEnabled(penEnabled);
    ShowPenColor(penColor);
    m_penWidthCombo->setEditText(PenWidthText());
    // Pen width cannot be edited until a kind is chosen.
    m_penWidthCombo->setEnabled(Style().m_kind != CPaletteStyle::kNoKind);
    m_tooltipEdit->setEnabled(true);
    m_tooltipEdit->setText(Style().m_tooltip.ToQString());
    m_tooltipHistory->setEnabled(true);
}

void CRedStylePage::RefreshForMode() {
    // In edit mode with nothing selected, the inputs are cleared and disabled under the filling
    // guard; otherwise every control refreshes from the style.
    if (m_editMode && !m_palette.m_selected) {
        const QScopedValueRollback<bool> filling(m_filling, true);
        DisableInputs();
        RedrawPreview();
        return;
    }
    RefreshControls();
}

void CRedStylePage::DisableInputs() {
    m_layerCombo->setEnabled(false);
    m_layerCombo->setEditText(QString());
    m_fontCombo->setEnabled(false);
    m_fontCombo->setCurrentIndex(-1);
    m_tooltipEdit->setEnabled(false);
    m_tooltipEdit->clear();
    m_tooltipHistory->setEnabled(false);
    // Shows 0.00 instead of the style's width while nothing is selected.
    m_penWidthCombo->setEditText(QStringLiteral("0.00"));
    m_penWidthCombo->setEnabled(false);
    m_penColorButton->setEnabled(false);
    for (QToolButton* swatch : m_penSwatches)
        swatch->setEnabled(false);
    for (const KindEntry& entry : m_kindButtons)
        entry.button->SetLatched(false);
}

QString CRedStylePage::PenWidthText() const {
    // Same two-decimal text that is written to the PENWIDTH keys, so the combo text matches the
    // list entries.
    return QString::fromStdString(CNumberFormat::Fixed(Style().m_penWidth, 2));
}

void CRedStylePage::Warn(const char* utf8) {
    // Shown modal with an exclamation icon; the message is given as UTF-8.
    AfxMessageBox(CString::FromUtf8(utf8), MB_OK | MB_ICONEXCLAMATION);
}
