#include "ui/FmPresetsPage.h"

#include <limits>

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "ui/Accessibility.h"
#include "ui/OptionGroup.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

namespace orvex::ui {

namespace {

using layout::kFmSlots;

const QColor kPageColour(192, 255, 255);

constexpr int kRowTop = 240;
constexpr int kRowStep = 240;
int rowTop(std::size_t slot) { return kRowTop + kRowStep * static_cast<int>(slot); }

QString slotLetter(std::size_t slot) { return QString(QChar(u'A' + static_cast<char16_t>(slot))); }

// The letter labels skip index 15: rows 15 to 19 are Label9(16) to Label9(20).
QString letterLabelName(std::size_t slot) { return QStringLiteral("Label9_%1").arg(slot < 15 ? slot : slot + 1); }

const char* const kHelpText =
    "Sélectionnez une des 15 fréquences FM puisSélectionnez votre ville , puis sélectionnez une station de "
    "radio. Vous pouvez alors double-cliquer sur le nom de la station  choisie  pour transférer la fréquence "
    "radio. dans la case sélectionnée. Vous pouvez également modifier à la main chacune des cases.";

// Far beyond any frequency, yet small enough that kHz arithmetic cannot overflow.
constexpr std::int64_t kLargestWhole = 1'000'000'000'000;

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

} // namespace

const QColor FmPresetsPage::kOrdinaryBox(255, 255, 255);
const QColor FmPresetsPage::kClickedBox(0, 255, 255);
const QColor FmPresetsPage::kPickedBox(192, 255, 255);

std::optional<std::int64_t> leadingNumber(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && isBlank(text.at(at)))
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+')) {
        negative = text.at(at) == u'-';
        ++at;
    }
    std::int64_t value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at) {
        value = value * 10 + (text.at(at).unicode() - u'0');
        if (value > kLargestWhole)
            return std::nullopt;
    }
    return negative ? -value : value;
}

QString frequencyText(std::uint32_t kHz, const QLocale& locale)
{
    // Whole tenths of a MHz, a half rounding up; done in integers so that
    // 87550 kHz is 87.6 and not whatever a binary fraction makes of it.
    const std::uint64_t tenths = (static_cast<std::uint64_t>(kHz) + 50) / 100;
    const std::uint64_t whole = tenths / 10;
    QString text = whole > 0 ? QString::number(whole) : QString();
    text += locale.decimalPoint();
    text += QChar(u'0' + static_cast<char16_t>(tenths % 10));
    return text;
}

FmPresetsPage::FmPresetsPage(QWidget* window, EditorContext& context)
    : QGroupBox(QStringLiteral("Fréquences FM"), window), m_context(context)
{
    setObjectName(QStringLiteral("Freq_FM"));
    setGeometry(twipsRect(0, 1200, 6855, 5535));
    fillBackground(this, kPageColour);

    for (std::size_t k = 0; k < kFmSlots; ++k) {
        makeLabel(this, letterLabelName(k), slotLetter(k), twipsRect(120, rowTop(k), 255, 255));

        auto* box = new QLineEdit(QStringLiteral("Text1"), this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(k));
        box->setGeometry(twipsRect(480, rowTop(k), 975, 285));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setAccessibleName(QStringLiteral("Fréquence %1").arg(slotLetter(k)));
        box->installEventFilter(this);
        m_boxes[k] = box;
        paintBox(k, kOrdinaryBox);
        // The image is untouched until validation; the status says so.
        connect(box, &QLineEdit::textChanged, this,
                [this] { m_context.setStatus(QString::fromUtf8(text::kUnsavedWarning)); });
    }

    QStringList blankCaptions;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        blankCaptions << QStringLiteral(" ");
    m_current = new OptionGroup(this, QStringLiteral("Option2"), layout::CodeField::CurrentFmPreset, blankCaptions,
                                OptionGroup::StatusRule::Before, context, 0);
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        QRadioButton* option = m_current->option(static_cast<int>(k));
        option->setGeometry(twipsRect(1560, rowTop(k), 180, 252));
        option->setAccessibleName(QStringLiteral("Préréglage en cours %1").arg(slotLetter(k)));
    }

    m_cities = new Chooser(this);
    m_cities->setObjectName(QStringLiteral("Combo2"));
    m_cities->setGeometry(twipsRect(3360, 360, 3132, 315));
    m_cities->setEditable(true);
    m_cities->setInsertPolicy(QComboBox::NoInsert);
    m_cities->setAccessibleName(QStringLiteral("Ville"));
    // Only a choice from the list lists stations; typing does nothing.
    connect(m_cities, &QComboBox::activated, this, [this] { chooseCity(); });

    m_stations = new QListWidget(this);
    m_stations->setObjectName(QStringLiteral("List1"));
    m_stations->setGeometry(twipsRect(3360, 960, 3132, 3012));
    m_stations->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stations->setAccessibleName(QStringLiteral("Stations"));
    connect(m_stations, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* station) { pickStation(station); });
    pickOnEnterOrSpace(m_stations);

    const QString validateCaption = QStringLiteral("    valide les fréquences FM");
    m_validate = new QPushButton(this);
    m_validate->setObjectName(QStringLiteral("enreg_f_fm"));
    m_validate->setGeometry(twipsRect(1920, 3000, 1215, 855));
    m_validate->setAccessibleName(validateCaption.trimmed());
    // A push button cannot wrap its caption; a label inside it can.
    auto* caption = new QLabel(validateCaption, m_validate);
    caption->setObjectName(QStringLiteral("enreg_f_fm_caption"));
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption->setGeometry(m_validate->rect().adjusted(3, 3, -3, -3));
    connect(m_validate, &QPushButton::clicked, this, [this] { validateFrequencies(); });

    auto* help = makeLabel(this, QStringLiteral("Label16"), QString::fromUtf8(kHelpText),
                               twipsRect(1920, 4080, 4575, 1335));
    help->setWordWrap(true);

    context.refresh.add(refresh::kFmFrequencies, [this] { refreshFrequencies(); });

    hide();
}

StationReadResult FmPresetsPage::startUp()
{
    if (!m_context.stations)
        return {};
    const StationReadResult result = m_context.stations->buildCityList(
        [this](const std::string& entry) { m_cities->addItem(QString::fromStdString(entry)); });
    if (m_cities->count() > 0) {
        m_cities->setCurrentIndex(0);
        chooseCity();
    }
    return result;
}

void FmPresetsPage::chooseCity()
{
    m_cities->lineEdit()->home(false); // the start of the name, however narrow the box was when it was set
    m_stations->clear();
    if (!m_context.stations)
        return;
    // A list that cannot be read now simply stays empty: the city list was
    // read at start-up and no message exists for a file gone since.
    m_context.stations->listStations(m_cities->currentText().toStdString(), [this](const std::string& entry) {
        m_stations->addItem(QString::fromStdString(entry));
    });
}

void FmPresetsPage::selectBox(std::size_t slot)
{
    m_selectedSlot = slot;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        paintBox(k, kOrdinaryBox);
    paintBox(slot, kClickedBox);
}

void FmPresetsPage::pickStation(const QListWidgetItem* station)
{
    if (!station)
        return;
    setBoxText(m_selectedSlot, QString::fromStdString(extrait2(station->text().toStdString())));
    const std::size_t previous = m_selectedSlot;
    m_selectedSlot = (m_selectedSlot + 1) % kFmSlots;
    paintBox(m_selectedSlot, kPickedBox);
    paintBox(previous, kOrdinaryBox);
}

void FmPresetsPage::validateFrequencies()
{
    for (std::size_t k = 0; k < kFmSlots; ++k) {
        if (encodeFrequency(k) == Outcome::Stop) {
            m_context.messages.show(QString::fromUtf8(text::kBadFrequency)
                                    + QString::fromStdString(text::signedNumber(static_cast<long long>(k) + 1)));
            return;
        }
    }
}

FmPresetsPage::Outcome FmPresetsPage::encodeFrequency(std::size_t slot)
{
    const QString text = m_boxes[slot]->text();
    const QChar separator = text.contains(u'.') ? u'.' : u',';
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return Outcome::Stop;
    const auto whole = leadingNumber(text.left(at));
    const auto tenth = leadingNumber(text.mid(at + 1, 1)); // only the first decimal counts
    if (!whole || !tenth)
        return Outcome::Stop;
    const std::int64_t kHz = *whole * 1000 + *tenth * 100;
    if (kHz < std::numeric_limits<std::int32_t>::min() || kHz > std::numeric_limits<std::int32_t>::max())
        return Outcome::Stop;
    if (kHz >= layout::kFmMinKilohertz && kHz <= layout::kFmMaxKilohertz) {
        codec::writeFmSlot(m_context.image, slot, static_cast<std::uint32_t>(kHz));
        return Outcome::Stored;
    }
    m_context.messages.show(QString::fromUtf8(text::kFrequencyError));
    m_context.setStatus(QString::number(kHz));
    return Outcome::OutOfRange;
}

QColor FmPresetsPage::boxColour(std::size_t slot) const { return m_boxes.at(slot)->palette().color(QPalette::Base); }

void FmPresetsPage::paintBox(std::size_t slot, const QColor& colour)
{
    QPalette palette = m_boxes[slot]->palette();
    palette.setColor(QPalette::Base, colour);
    m_boxes[slot]->setPalette(palette);
}

void FmPresetsPage::setBoxText(std::size_t slot, const QString& text)
{
    if (m_boxes[slot]->text() != text)
        m_boxes[slot]->setText(text);
}

void FmPresetsPage::refreshFrequencies()
{
    const QLocale locale;
    for (std::size_t k = 0; k < kFmSlots; ++k)
        setBoxText(k, frequencyText(codec::readFmSlot(m_context.image, k), locale));
}

bool FmPresetsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t k = 0; k < kFmSlots; ++k)
            if (watched == m_boxes[k]) {
                selectBox(k);
                break;
            }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace orvex::ui
