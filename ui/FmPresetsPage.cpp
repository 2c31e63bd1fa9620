// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FmPresetsPage.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/FmFrequency.h"
#include "core/Messages.h"
#include "ui/Accessibility.h"
#include "ui/OptionGroup.h"
#include "core/WindowTexts.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::kFmSlots;

const QColor kPageColour(192, 255, 255);

constexpr int kRowTop = 240;
constexpr int kRowStep = 240;
int rowTop(std::size_t slot)
{
    return kRowTop + kRowStep * static_cast<int>(slot);
}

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
const QColor FmPresetsPage::kPickedBox(192, 255, 255);

FmPresetsPage::FmPresetsPage(QWidget *parent, EditorContext &context)
    : FramePage(parent, QStringLiteral("Freq_FM"), toQString(windowText::kFmPage), kPageColour,
                context)
{
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        makeLabel(this, letterLabelName(k), slotLetter(k), twipsRect(120, rowTop(k), 255, 255));

        auto *box = new QLineEdit(QStringLiteral("Text1"), this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(k));
        box->setGeometry(twipsRect(480, rowTop(k), 975, 285));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setAccessibleName(toQString(windowText::kFmBoxName).arg(slotLetter(k)));
        box->installEventFilter(this);
        m_boxes[k] = box;
        paintBox(k, kOrdinaryBox);
        // The image is untouched until validation; the status says so.
        connect(box, &QLineEdit::textChanged, this, [this, k] {
            if (!m_loading)
                m_edited.set(k);
            warnUnsaved();
        });
    }

    m_current = new OptionGroup(this, QStringLiteral("Option2"), layout::Field::CurrentFmPreset,
                                OptionGroup::StatusRule::Before, context, 0);
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        QRadioButton *option = m_current->option(static_cast<int>(k));
        option->setGeometry(twipsRect(1560, rowTop(k), 180, 252));
        option->setAccessibleName(toQString(windowText::kCurrentPresetName).arg(slotLetter(k)));
    }

    m_cities = new Chooser(this);
    m_cities->setObjectName(QStringLiteral("Combo2"));
    m_cities->setGeometry(twipsRect(3360, 360, 3132, 315));
    m_cities->setEditable(true);
    m_cities->setInsertPolicy(QComboBox::NoInsert);
    m_cities->setAccessibleName(toQString(windowText::kCityChooserName));
    // Typing completes a city's name from the list, whatever the case.
    auto *completer = new QCompleter(m_cities->model(), m_cities);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    m_cities->setCompleter(completer);
    // A choice from the list, or Enter or leaving the box after typing a name.
    connect(m_cities, &QComboBox::activated, this, [this] { chooseCity(); });
    connect(m_cities->lineEdit(), &QLineEdit::editingFinished, this, [this] { chooseTypedCity(); });

    m_stations = new QListWidget(this);
    m_stations->setObjectName(QStringLiteral("List1"));
    m_stations->setGeometry(twipsRect(3360, 960, 3132, 3012));
    m_stations->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stations->setAccessibleName(toQString(windowText::kStationListName));
    connect(m_stations, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *station) { pickStation(station); });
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
    caption->setGeometry(m_validate->rect().adjusted(3, 3, -3, -3));
    connect(m_validate, &QPushButton::clicked, this, [this] { validateFrequencies(); });

    auto *help = makeLabel(this, QStringLiteral("Label16"), toQString(windowText::kFmHelp),
                           twipsRect(1920, 4080, 4575, 1335));
    help->setWordWrap(true);
}

// Leaving the city box runs a choice; a box that loses the focus while the
// page goes away must not reach a page half destroyed.
FmPresetsPage::~FmPresetsPage()
{
    m_cities->lineEdit()->disconnect(this);
}

StationReadResult StationChoices::read(StationList *stations)
{
    cities.clear();
    firstCityStations.clear();
    if (!stations)
        return {};
    const StationReadResult result = stations->buildCityList(
            [this](const std::string &entry) { cities << QString::fromStdString(entry); });
    // A list that cannot be read now simply stays empty, as when a city is chosen.
    if (!cities.isEmpty())
        stations->listStations(cities.first().toStdString(), [this](const std::string &entry) {
            firstCityStations << QString::fromStdString(entry);
        });
    return result;
}

StationReadResult FmPresetsPage::fillCityChooser()
{
    StationChoices choices;
    const StationReadResult result = choices.read(m_context.stations);
    showStationChoices(choices);
    return result;
}

void FmPresetsPage::showStationChoices(const StationChoices &choices)
{
    m_cities->addItems(choices.cities);
    if (m_cities->count() == 0)
        return;
    m_cities->setCurrentIndex(0);
    m_cities->lineEdit()->home(false);
    m_listedCity = m_cities->currentIndex();
    m_stations->clear();
    m_stations->addItems(choices.firstCityStations);
}

void FmPresetsPage::chooseCity()
{
    m_cities->lineEdit()->home(
            false); // the start of the name, however narrow the box was when it was set
    m_listedCity = m_cities->currentIndex();
    m_stations->clear();
    if (!m_context.stations)
        return;
    // A list that cannot be read now simply stays empty: the city list was
    // read at start-up and no message exists for a file gone since.
    m_context.stations->listStations(m_cities->currentText().toStdString(),
                                     [this](const std::string &entry) {
                                         m_stations->addItem(QString::fromStdString(entry));
                                     });
}

void FmPresetsPage::chooseTypedCity()
{
    const int city = m_cities->findText(m_cities->currentText(), Qt::MatchFixedString);
    if (city < 0 || city == m_listedCity)
        return; // no city of that name, or its stations are already listed
    m_cities->setCurrentIndex(city);
    chooseCity();
}

void FmPresetsPage::selectBox(std::size_t slot)
{
    m_selectedSlot = slot;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        paintBox(k, kOrdinaryBox);
    paintBox(slot, kClickedBox);
}

void FmPresetsPage::pickStation(const QListWidgetItem *station)
{
    if (!station)
        return;
    // The entry starts with its frequency, then a blank and the station's name.
    const std::string frequency = firstWord(station->text().toStdString());
    setBoxText(m_selectedSlot, QString::fromStdString(frequency));
    const std::size_t previous = m_selectedSlot;
    m_selectedSlot = (m_selectedSlot + 1) % kFmSlots;
    paintBox(m_selectedSlot, kPickedBox);
    paintBox(previous, kOrdinaryBox);
}

void FmPresetsPage::validateFrequencies()
{
    validate(Slots().set());
}

bool FmPresetsPage::validateEditedBoxes()
{
    return validate(m_edited);
}

// A box reported with "erreur" stays among the edited boxes until a
// validation stores it or a load replaces it, so a write never goes out
// while the box shows a frequency that is not in the image.
bool FmPresetsPage::validate(const Slots &boxes)
{
    bool allStored = true;
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        if (!boxes.test(k))
            continue;
        switch (encodeFrequency(k)) {
        case BoxOutcome::Stored:
            m_edited.reset(k);
            break;
        case BoxOutcome::Reported:
            m_edited.set(k);
            allStored = false;
            break;
        case BoxOutcome::Stops:
            m_context.messages.show(
                    QString::fromUtf8(text::kBadFrequency)
                    + QString::fromStdString(text::signedNumber(static_cast<long long>(k) + 1)));
            return false;
        }
    }
    return allStored;
}

FmPresetsPage::BoxOutcome FmPresetsPage::encodeFrequency(std::size_t slot)
{
    const fm::BoxReading reading = fm::readBox(m_boxes[slot]->text().toStdString());
    switch (reading.outcome) {
    case fm::BoxReading::Outcome::InBand:
        codec::writeFmSlot(m_context.image, slot, static_cast<std::uint32_t>(reading.kHz));
        return BoxOutcome::Stored;
    case fm::BoxReading::Outcome::OutOfBand:
        m_context.messages.show(QString::fromUtf8(text::kFrequencyError));
        m_context.setStatus(QString::number(reading.kHz));
        return BoxOutcome::Reported;
    case fm::BoxReading::Outcome::Unreadable:
        break;
    }
    return BoxOutcome::Stops;
}

QColor FmPresetsPage::boxColour(std::size_t slot) const
{
    return m_boxes.at(slot)->palette().color(QPalette::Base);
}

void FmPresetsPage::paintBox(std::size_t slot, const QColor &colour)
{
    QPalette palette = m_boxes[slot]->palette();
    palette.setColor(QPalette::Base, colour);
    m_boxes[slot]->setPalette(palette);
}

void FmPresetsPage::setBoxText(std::size_t slot, const QString &text)
{
    if (m_boxes[slot]->text() != text)
        m_boxes[slot]->setText(text);
}

void FmPresetsPage::load()
{
    const std::string separator = QLocale().decimalPoint().toStdString();
    m_loading = true;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        setBoxText(k,
                   QString::fromStdString(
                           fm::boxText(codec::readFmSlot(m_context.image, k), separator)));
    m_loading = false;
    m_edited.reset();
    m_current->load();
}

bool FmPresetsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t k = 0; k < kFmSlots; ++k)
            if (watched == m_boxes[k]) {
                selectBox(k);
                break;
            }
    }
    return FramePage::eventFilter(watched, event);
}

} // namespace orvex::ui
