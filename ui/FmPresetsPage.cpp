// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FmPresetsPage.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/WindowTexts.h"
#include "ui/Accessibility.h"
#include "ui/Controls.h"
#include "ui/OptionGroup.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::kFmSlots;

// Shows twenty preset boxes, the preset in use, a city chooser and a station list as views of one
// EditorModel. User input goes to the model through calls such as editBox(), selectBox() and
// pickStation(). changed() refreshes the part that a change names, and showModel() refreshes them
// all. Refreshes of the boxes and the chooser block those widgets' signals, so that showing the
// model's state is not taken for a new edit.
const QColor kPageColour(192, 255, 255);

constexpr int kRowTop = 240;
constexpr int kRowStep = 240;
// In twips: slot 0 lies at 240, slot 19 at 240 + 240 * 19 = 4800.
int rowTop(std::size_t slot)
{
    return kRowTop + kRowStep * static_cast<int>(slot);
}

// Slot 0 gives A and slot 19 gives T; a slot above 25 would run past the letters.
QString slotLetter(std::size_t slot)
{
    return QString(QChar(u'A' + static_cast<char16_t>(slot)));
}

// The letter labels skip index 15: rows 15 to 19 are Label9(16) to Label9(20).
QString letterLabelName(std::size_t slot)
{
    return QStringLiteral("Label9_%1").arg(slot < 15 ? slot : slot + 1);
}

} // namespace

const QColor FmPresetsPage::kOrdinaryBox(255, 255, 255);
const QColor FmPresetsPage::kClickedBox(0, 255, 255);
// The same colour as the page, so a picked box blends into its background.
const QColor FmPresetsPage::kPickedBox(192, 255, 255);

// Ends with showModel(), which uses the boxes, the views, the chooser and the station list; a part
// that it shows must be created before that call.
FmPresetsPage::FmPresetsPage(QWidget *parent, EditorModel &model)
    : FramePage(parent, QStringLiteral("Freq_FM"), toQString(windowText::kFmPage), kPageColour,
                model)
{
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        makeLabel(this, letterLabelName(k), slotLetter(k), twipsRect(120, rowTop(k), 255, 255));

        auto *box = new QLineEdit(QString::fromStdString(m_model.boxText(k)), this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(k));
        box->setGeometry(twipsRect(480, rowTop(k), 975, 285));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setAccessibleName(toQString(windowText::kFmBoxName).arg(slotLetter(k)));
        // A line edit has no signal for a click, so eventFilter() watches for it.
        box->installEventFilter(this);
        m_boxes[k] = box;
        // Connected after the box has its first text, which is therefore not reported as an edit.
        // textChanged also follows setText(), which is why showBox() blocks signals.
        connect(box, &QLineEdit::textChanged, this,
                [this, k](const QString &text) { m_model.editBox(k, text.toStdString()); });
    }

    // The result of find() is dereferenced unchecked, so the bindings must keep an entry of this
    // name.
    m_current =
            new OptionGroup(this, QStringLiteral("Option2"), *bindings::find("fm.preset"), model);
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        QRadioButton *option = m_current->option(static_cast<int>(k));
        option->setGeometry(twipsRect(1560, rowTop(k), 180, 252));
        option->setAccessibleName(toQString(windowText::kCurrentPresetName).arg(slotLetter(k)));
    }
    m_views.add(m_current);

    m_cities = new Chooser(this);
    m_cities->setObjectName(QStringLiteral("Combo2"));
    m_cities->setGeometry(twipsRect(3360, 360, 3132, 315));
    m_cities->setEditable(true);
    // Entry numbers are passed to the model as city numbers. An unknown name confirmed with Enter
    // must not become an entry of its own.
    m_cities->setInsertPolicy(QComboBox::NoInsert);
    m_cities->setAccessibleName(toQString(windowText::kCityChooserName));
    // Typing completes a city's name from the list, whatever the case.
    auto *completer = new QCompleter(m_cities->model(), m_cities);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The rest of the name is written into the box itself, so Enter can hand a whole name to
    // chooseTypedCity().
    completer->setCompletionMode(QCompleter::InlineCompletion);
    m_cities->setCompleter(completer);
    // A choice from the list, or Enter or leaving the box after typing a name.
    connect(m_cities, &QComboBox::activated, this, [this](int city) {
        // The start of the name, however narrow the box was when it was set.
        m_cities->lineEdit()->home(false);
        // A negative index would turn into a huge city number in the cast.
        if (city >= 0)
            m_model.chooseCity(static_cast<std::size_t>(city));
    });
    // This fires on Enter and again when the box loses the focus; chooseTypedCity() ignores the
    // repeat once the model lists that city.
    connect(m_cities->lineEdit(), &QLineEdit::editingFinished, this, [this] { chooseTypedCity(); });

    m_stations = new QListWidget(this);
    m_stations->setObjectName(QStringLiteral("List1"));
    m_stations->setGeometry(twipsRect(3360, 960, 3132, 3012));
    m_stations->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stations->setAccessibleName(toQString(windowText::kStationListName));
    // The row serves as the station's index in the model, so the list must keep the order of
    // m_model.stations().
    connect(m_stations, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *station) {
        if (station)
            m_model.pickStation(static_cast<std::size_t>(m_stations->row(station)));
    });
    pickOnEnterOrSpace(m_stations);

    const QString validateCaption = toQString(windowText::kValidateButton);
    m_validate = new QPushButton(this);
    m_validate->setObjectName(QStringLiteral("enreg_f_fm"));
    m_validate->setGeometry(twipsRect(1920, 3000, 1215, 855));
    m_validate->setAccessibleName(validateCaption.trimmed());
    // A push button cannot wrap its caption; a label inside it can.
    auto *caption = new QLabel(validateCaption, m_validate);
    caption->setObjectName(QStringLiteral("enreg_f_fm_caption"));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Computed once from the button's size, so the button's geometry has to be set first. Mouse
    // events pass through the caption to the button it covers.
    caption->setGeometry(m_validate->rect().adjusted(3, 3, -3, -3));
    connect(m_validate, &QPushButton::clicked, this, [this] { m_model.validateFrequencies(); });

    auto *help = makeLabel(this, QStringLiteral("Label16"), toQString(windowText::kFmHelp),
                           twipsRect(1920, 4080, 4575, 1335));
    help->setWordWrap(true);
    showModel();
}

// Leaving the city box runs a choice; a box that loses the focus while the
// page goes away must not reach a page half destroyed.
FmPresetsPage::~FmPresetsPage()
{
    // The line edit is a child widget, deleted by the base class after this body has run and the
    // page's own members are gone.
    m_cities->lineEdit()->disconnect(this);
}

void FmPresetsPage::showModel()
{
    for (std::size_t k = 0; k < kFmSlots; ++k)
        showBox(k);
    showColours();
    m_views.showModel();
    showCities();
    showStations();
}

// The meaning of change.index depends on the kind of change: a slot for FmBox, a position in
// stations() for StationAdded. Kinds without a case here leave the page as it is.
void FmPresetsPage::changed(const ModelChange &change)
{
    switch (change.what) {
    case ModelChange::What::FmBox:
        showBox(change.index);
        break;
    case ModelChange::What::FmColours:
        showColours();
        break;
    case ModelChange::What::Control:
        m_views.changed(change);
        break;
    case ModelChange::What::Cities:
        showCities();
        break;
    case ModelChange::What::Stations:
        showStations();
        break;
    case ModelChange::What::StationAdded:
        // Adds one row at the end instead of refilling, which keeps the selection and the scroll
        // position.
        m_stations->addItem(QString::fromStdString(m_model.stations().at(change.index)));
        break;
    default:
        break;
    }
}

void FmPresetsPage::chooseTypedCity()
{
    // MatchFixedString compares the whole text and ignores case: "paris" finds "Paris", "par" does
    // not.
    const int city = m_cities->findText(m_cities->currentText(), Qt::MatchFixedString);
    // With no city listed the comparison is false, so the choice goes ahead.
    if (city < 0 || m_model.listedCity() == static_cast<std::size_t>(city))
        return; // no city of that name, or its stations are already listed
    // Puts the list's own spelling in the box. It does not emit activated, so chooseCity() is not
    // called as well.
    m_cities->setCurrentIndex(city);
    m_cities->lineEdit()->home(false);
    m_model.chooseTypedCity(static_cast<std::size_t>(city));
}

void FmPresetsPage::showBox(std::size_t slot)
{
    const QString text = QString::fromStdString(m_model.boxText(slot));
    // setText() moves the cursor to the end; leaving an equal text alone keeps the cursor in place
    // while the user types.
    if (m_boxes[slot]->text() != text) {
        const QSignalBlocker quiet(m_boxes[slot]);
        m_boxes[slot]->setText(text);
    }
}

void FmPresetsPage::showColours()
{
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        // Each box starts from white, so one that has lost its mark is reset too.
        QColor colour = kOrdinaryBox;
        switch (m_model.boxColour(k)) {
        case EditorModel::BoxColour::Ordinary:
            break;
        case EditorModel::BoxColour::Clicked:
            colour = kClickedBox;
            break;
        case EditorModel::BoxColour::Picked:
            colour = kPickedBox;
            break;
        }
        // Starts from the box's own palette so that just the background changes.
        QPalette palette = m_boxes[k]->palette();
        palette.setColor(QPalette::Base, colour);
        m_boxes[k]->setPalette(palette);
    }
}

// The chooser's entries are the model's; its text is the user's, but for
// the city whose stations the list shows, chosen or put back by undo.
void FmPresetsPage::showCities()
{
    const std::vector<std::string> &cities = m_model.cities();
    const QSignalBlocker quiet(m_cities);
    // The count alone decides on a refill, since clearing the entries would also replace what the
    // user has typed.
    if (m_cities->count() != static_cast<int>(cities.size())) {
        m_cities->clear();
        for (const std::string &city : cities)
            m_cities->addItem(QString::fromStdString(city));
    }
    const auto listed = m_model.listedCity();
    // The index can be right while the text is not, as after a half-typed name, so both are
    // compared and both are set.
    if (listed && *listed < cities.size()
        && (m_cities->currentIndex() != static_cast<int>(*listed)
            || m_cities->currentText() != QString::fromStdString(cities[*listed]))) {
        m_cities->setCurrentIndex(static_cast<int>(*listed));
        m_cities->setEditText(QString::fromStdString(cities[*listed]));
        m_cities->lineEdit()->home(false);
    }
}

void FmPresetsPage::showStations()
{
    m_stations->clear();
    for (const std::string &station : m_model.stations())
        m_stations->addItem(QString::fromStdString(station));
}

bool FmPresetsPage::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a double click arrives as MouseButtonDblClick, not as another press.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t k = 0; k < kFmSlots; ++k)
            if (watched == m_boxes[k]) {
                m_model.selectBox(k);
                break;
            }
    }
    return FramePage::eventFilter(watched, event);
}

} // namespace orvex::ui
