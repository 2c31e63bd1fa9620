// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The FM boxes in the model: a box's text reaches the image only when a
// validation encodes it; "erreur" and "mauvaise valeur pour la fréquence "
// with what each leaves behind; a write validates the boxes edited since.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/Codecs.h"
#include "core/Messages.h"
#include "platform/FakeFileSystem.h"
#include "stations/StationList.h"
#include "tests/core/ModelBench.h"

using namespace orvex;
using orvex::testing::Bench;
using Texts = std::vector<std::string>;

namespace {

const std::string kError = text::kFrequencyError;
// Messages count boxes from 1 while the code counts slots from 0, so the caller passes slot + 1:
// box C, slot 2, is reported as 3.
std::string badFrequency(int slotNumber)
{
    return text::kBadFrequency + std::string(" ") + std::to_string(slotNumber);
}

constexpr std::uint32_t kEarlier = 95000; // what the other boxes encode
// Zero-based slots: the first three boxes and the last of the twenty.
constexpr std::size_t kBoxA = 0, kBoxB = 1, kBoxC = 2, kBoxT = 19;

// Validation of one box among boxes that all read 95.0 and an image that
// holds 90.0 in every slot.
struct ValidationCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char *name;
    // The box that gets the text below; the others read 95.0.
    std::size_t slot;
    const char *text;
    std::optional<std::uint32_t> stored; // the slot's word afterwards; empty: left alone
    Texts messages;
    const char *status; // nullptr: the status line is left alone
    bool stops; // later boxes are not looked at
};

class FmValidation : public ::testing::TestWithParam<ValidationCase>
{
};

// The image starts at 90000 in each slot while the boxes read 95.0, so a slot's value afterwards
// tells what happened: 95000 means its box was encoded, 90000 that it was refused or not reached.
TEST_P(FmValidation, EncodesTheBoxOrReportsIt)
{
    const ValidationCase &c = GetParam();
    Bench bench;
    for (std::size_t k = 0; k < 20; ++k) {
        codec::writeFmSlot(bench.image(), k, 90000);
        bench.model.editBox(k, "95.0");
    }
    bench.model.editBox(c.slot, c.text);
    // The edits above set the unsaved warning; dropping it leaves only what the validation itself
    // puts on the status line.
    bench.recorder.statuses.clear();

    bench.model.validateFrequencies();

    EXPECT_EQ(bench.recorder.boxes, c.messages);
    EXPECT_EQ(bench.recorder.statuses, c.status ? Texts { c.status } : Texts {});
    // Without an expected value the slot must still hold its starting 90000.
    EXPECT_EQ(codec::readFmSlot(bench.image(), c.slot), c.stored.value_or(90000));
    for (std::size_t k = 0; k < 20; ++k) {
        if (k != c.slot) {
            // Boxes are validated in slot order. With "100" in slot 2 the run stops there: slots 0
            // and 1 hold 95000, slots 3 to 19 still 90000. An out-of-band text does not stop the
            // run, so all the other slots become 95000.
            EXPECT_EQ(codec::readFmSlot(bench.image(), k),
                      k > c.slot && c.stops ? 90000u : kEarlier)
                    << "slot " << k;
        }
    }
    // For example "87.55" stays in the box although 87500 was stored.
    EXPECT_EQ(bench.model.boxText(c.slot), c.text); // the box keeps what was typed
}

// Two kinds of refusal appear here. A text that gives a number outside the band yields the error
// message, the kilohertz on the status line and no stop; a text that cannot be read yields the
// numbered message, no status and a stop. The kilohertz are whole megahertz times 1000 plus the
// first decimal times 100, the decimal being added even to a negative number: "-88.2" gives -88000
// + 200 = -87800. "3000000.0" would be 3,000,000,000 kHz, more than a signed 32-bit number holds.
INSTANTIATE_TEST_SUITE_P(
        Boxes, FmValidation,
        ::testing::Values(
                ValidationCase { "Point", kBoxA, "88.2", 88200, {}, nullptr, false },
                ValidationCase { "Comma", kBoxB, "88,2", 88200, {}, nullptr, false },
                ValidationCase {
                        "OnlyTheFirstDecimalCounts", kBoxA, "87.55", 87500, {}, nullptr, false },
                ValidationCase { "CommaNearTheTop", kBoxT, "107,9", 107900, {}, nullptr, false },
                ValidationCase { "TopOfTheBand", kBoxA, "108.0", 108000, {}, nullptr, false },
                ValidationCase { "LeadingBlanks", kBoxC, "  88.2", 88200, {}, nullptr, false },
                ValidationCase {
                        "BlankInsideTheNumber", kBoxC, "9 9.5", 99500, {}, nullptr, false },
                ValidationCase { "BlankInsideTooLarge",
                                 kBoxC,
                                 "88 1.0",
                                 std::nullopt,
                                 { kError },
                                 "881000",
                                 false },
                ValidationCase {
                        "NoDecimalAfterTheSeparator", kBoxC, "88.", 88000, {}, nullptr, false },
                ValidationCase { "PointWinsOverComma",
                                 kBoxA,
                                 "1.079,5",
                                 std::nullopt,
                                 { kError },
                                 "1000",
                                 false },
                ValidationCase {
                        "BelowTheBand", kBoxB, "86.0", std::nullopt, { kError }, "86000", false },
                ValidationCase { "JustAboveTheBand",
                                 kBoxB,
                                 "108.1",
                                 std::nullopt,
                                 { kError },
                                 "108100",
                                 false },
                ValidationCase {
                        "Negative", kBoxB, "-88.2", std::nullopt, { kError }, "-87800", false },
                ValidationCase { "NoNumberInFront",
                                 kBoxB,
                                 "FM 88.2",
                                 std::nullopt,
                                 { kError },
                                 "200",
                                 false },
                ValidationCase { "ExponentStopsTheNumber",
                                 kBoxB,
                                 "1e2.5",
                                 std::nullopt,
                                 { kError },
                                 "1500",
                                 false },
                ValidationCase { "NoSeparator",
                                 kBoxC,
                                 "100",
                                 std::nullopt,
                                 { badFrequency(3) },
                                 nullptr,
                                 true },
                ValidationCase {
                        "Blank", kBoxA, "", std::nullopt, { badFrequency(1) }, nullptr, true },
                ValidationCase { "DesignText",
                                 kBoxA,
                                 "Text1",
                                 std::nullopt,
                                 { badFrequency(1) },
                                 nullptr,
                                 true },
                ValidationCase { "BeyondThirtyTwoBits",
                                 kBoxT,
                                 "3000000.0",
                                 std::nullopt,
                                 { badFrequency(20) },
                                 nullptr,
                                 true }),
        [](const ::testing::TestParamInfo<ValidationCase> &info) {
            return std::string(info.param.name);
        });

TEST(FmModel, AStopKeepsWhatEarlierBoxesReportedAndTheKilohertzFollowTheClosedBox)
{
    Bench bench;
    bench.model.editBox(kBoxA, "86.0");
    bench.model.editBox(kBoxB, "88.2");
    // Box C still reads "Text1".
    bench.recorder.statuses.clear();
    bench.model.validateFrequencies();
    EXPECT_EQ(bench.recorder.boxes, (Texts { kError, badFrequency(3) }));
    // The first message still shows over the warning left by the edits; 86000 reaches the status
    // line once that message is closed, and so is what the second message finds there.
    EXPECT_EQ(bench.recorder.statusAtBox, (Texts { text::kUnsavedWarning, "86000" }));
    EXPECT_EQ(bench.model.status(), "86000");
    // The image was blank and box A was refused, so its slot keeps 0.
    EXPECT_EQ(codec::readFmSlot(bench.image(), kBoxA), 0u);
    // Box B was encoded before the stop at box C. Its slot is three bytes, lowest first: 136 + 88
    // * 256 + 1 * 65536 = 88200.
    EXPECT_EQ(bench.bytes(126, 3), (std::vector<std::uint8_t> { 136, 88, 1 }));
}

TEST(FmModel, BoxesStartOnTheDesignsTextAndAnEditWarnsWithoutTouchingTheImage)
{
    Bench bench;
    for (std::size_t k = 0; k < 20; ++k)
        EXPECT_EQ(bench.model.boxText(k), "Text1");
    bench.model.editBox(kBoxT, "99.1");
    EXPECT_EQ(bench.recorder.statuses, Texts { text::kUnsavedWarning });
    // The typed text lives in the box alone until a validation encodes it.
    EXPECT_EQ(bench.image(), SettingsImage {});
    // Typing into box T does not select it; the selection stays on the first box.
    EXPECT_EQ(bench.model.snapshot().selectedBox, 0u);
}

// A write validates the boxes typed into since the last validation or load.
TEST(FmModel, OnlyBoxesEditedSinceTheLastValidationOrLoadAreValidatedBeforeAWrite)
{
    Bench bench;
    codec::writeFmSlot(bench.image(), kBoxA,
                       0); // shows ".0", out of the band, but nobody edited it
    codec::writeFmSlot(bench.image(), kBoxB, 95000);
    bench.load();
    EXPECT_TRUE(bench.model.writeDevice());
    EXPECT_TRUE(bench.recorder.boxes.empty());

    bench.model.editBox(kBoxB, "99,9");
    EXPECT_TRUE(bench.model.snapshot().unvalidated.test(kBoxB));
    EXPECT_FALSE(bench.model.snapshot().unvalidated.test(kBoxA));
    // The write validates box B first, which stores 99900 in the image and clears its mark, as the
    // next lines check.
    EXPECT_TRUE(bench.model.writeDevice());
    EXPECT_FALSE(bench.model.snapshot().unvalidated.test(kBoxB));
    EXPECT_EQ(codec::readFmSlot(bench.image(), kBoxB), 99900u);
    EXPECT_TRUE(bench.recorder.boxes.empty());

    bench.model.editBox(kBoxC, "100");
    // "100" has no separator and cannot be read, so the write is refused. Box A, still unedited,
    // is not reported.
    EXPECT_FALSE(bench.model.writeDevice());
    EXPECT_EQ(bench.recorder.boxes, Texts { badFrequency(3) });
    bench.model.validateFrequencies(); // box A is validated too now, and C stops again
    EXPECT_EQ(bench.recorder.boxes, (Texts { badFrequency(3), kError, badFrequency(3) }));
    bench.load(); // a load shows the image: nothing is left to validate
    EXPECT_TRUE(bench.model.writeDevice());
}

// A box reported with "erreur" stays to be validated, by either validation,
// until one stores it or a load replaces it; the other boxes are stored.
TEST(FmModel, ABoxReportedOutOfTheBandStaysToBeValidated)
{
    Bench bench;
    for (std::size_t k = 0; k < 20; ++k)
        codec::writeFmSlot(bench.image(), k, 95000);
    bench.load();
    bench.model.editBox(kBoxA, "86.0");
    bench.model.editBox(kBoxB, "88.2");
    EXPECT_FALSE(bench.model.writeDevice());
    // Box A's refusal does not hold up box B: its value is in the image even though the write did
    // not go through.
    EXPECT_EQ(codec::readFmSlot(bench.image(), kBoxB), 88200u);
    EXPECT_TRUE(bench.model.snapshot().unvalidated.test(kBoxA));
    EXPECT_FALSE(bench.model.writeDevice());
    bench.model.validateFrequencies();
    EXPECT_FALSE(bench.model.writeDevice());
    // Four calls, three writes and one validation, each report box A once: being reported does not
    // clear its mark.
    EXPECT_EQ(bench.recorder.boxes, (Texts { kError, kError, kError, kError }));

    bench.model.editBox(kBoxA, "88.0");
    EXPECT_TRUE(bench.model.writeDevice());
    EXPECT_EQ(codec::readFmSlot(bench.image(), kBoxA), 88000u);
    bench.model.editBox(kBoxA, "86.0");
    EXPECT_FALSE(bench.model.writeDevice());
    // The load replaces the typed 86.0 with the 88.0 stored in the image, so nothing is left to
    // refuse the write.
    bench.load();
    EXPECT_TRUE(bench.model.writeDevice());
}

// A file whose slot T holds 0 kHz, validated once with "valide les
// fréquences FM", then another setting changed and "Ecrire orvex" pressed.
// A box the user gave its text (typed, or a station picked into it) since
// the load stays to be validated and keeps the write back; one showing what
// the file holds is reported once and written back as the file holds it.
struct LoadedOutOfBandCase
{
    const char *name;
    void (*touch)(EditorModel &model); // what the user does to box T after the load
    // Expected result of both presses of the write, the second showing that the outcome does not
    // change by trying again.
    bool written;
};

class FmLoadedOutOfBand : public ::testing::TestWithParam<LoadedOutOfBandCase>
{
};

// Box T is out of the band in each case, so the first validation reports it each time. The cases
// differ in whether its mark survives that report, and the write goes by the mark.
TEST_P(FmLoadedOutOfBand, OnlyABoxTheUserGaveItsTextKeepsTheWriteBack)
{
    const LoadedOutOfBandCase &c = GetParam();
    FakeFileSystem fs { '\\' };
    // The one station is itself below the band, so picking it leaves box T as unacceptable as
    // typing 86.0 does.
    const std::string stations = "Ici*;00;86.0;Hors bande\n";
    fs.addFile("C:\\station_fm2.csv", std::vector<std::uint8_t>(stations.begin(), stations.end()));
    StationList list(fs, "C:\\station_fm2.csv", [] {});
    orvex::testing::Recorder recorder;
    EditorModel model(fs, recorder, &list);
    // The recorder reads the status line through this pointer when a message shows, so it is set
    // before anything can raise one.
    recorder.status = &model.status();
    model.fillCityChooser();
    SettingsImage image;
    // Stops short of slot T, which therefore keeps 0 kHz.
    for (std::size_t k = 0; k < kBoxT; ++k)
        codec::writeFmSlot(image, k, 95000);
    // Only the first kFileSize cells belong to the file.
    const std::vector<std::uint8_t> file(image.cells().begin(),
                                         image.cells().begin() + layout::kFileSize);
    fs.addFile("E:\\settings.dat", file);
    model.transfers().setDevicePath("E:\\settings.dat");
    ASSERT_TRUE(model.reload());
    // Makes sure box T really shows the out-of-band 0 kHz before the case's own action runs.
    ASSERT_EQ(model.boxText(kBoxT), ".0");

    c.touch(model);
    model.validateFrequencies();
    EXPECT_EQ(recorder.boxes, Texts { kError });
    // An unrelated change, so that a write that goes through can be told from one that left the
    // file alone.
    model.choose(*bindings::find("repeat"), 1);

    EXPECT_EQ(model.writeDevice(), c.written);
    // A write held back reports box T a second time; one that goes through adds no message.
    EXPECT_EQ(recorder.boxes, c.written ? Texts { kError } : (Texts { kError, kError }));
    const std::vector<std::uint8_t> &stored = fs.file("E:\\settings.dat").bytes;
    if (c.written) {
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), model.image().cells().begin()));
        EXPECT_EQ(stored[layout::offsetOf(layout::Field::RepeatMode)], 1);
        // The 0 kHz goes back as it was loaded, not replaced by a frequency inside the band.
        EXPECT_EQ(codec::readFmSlot(model.image(), kBoxT), 0u);
    } else {
        // A refused write is all or nothing: the new repeat choice does not reach the file either.
        EXPECT_EQ(stored, file);
    }
    EXPECT_EQ(model.snapshot().unvalidated.test(kBoxT), !c.written);
    EXPECT_EQ(model.writeDevice(), c.written) << "and again";
}

INSTANTIATE_TEST_SUITE_P(
        BoxT, FmLoadedOutOfBand,
        ::testing::Values(LoadedOutOfBandCase { "Untouched", [](EditorModel &) {}, true },
                          LoadedOutOfBandCase { "OnlySelected",
                                                [](EditorModel &m) { m.selectBox(kBoxT); }, true },
                          LoadedOutOfBandCase { "Typed",
                                                [](EditorModel &m) { m.editBox(kBoxT, "86.0"); },
                                                false },
                          LoadedOutOfBandCase { "TypedBackToWhatItShowed",
                                                [](EditorModel &m) {
                                                    // Goes through another text, so the box ends on what
                                                    // the load showed but has been typed into. The mark
                                                    // follows the typing, not a comparison with the
                                                    // loaded text.
                                                    m.editBox(kBoxT, "0");
                                                    m.editBox(kBoxT, ".0");
                                                },
                                                false },
                          LoadedOutOfBandCase { "StationPicked",
                                                [](EditorModel &m) {
                                                    // The station goes into the selected box, so box T
                                                    // has to be selected first.
                                                    m.selectBox(kBoxT);
                                                    m.pickStation(0);
                                                },
                                                false }),
        [](const auto &info) { return std::string(info.param.name); });

TEST(FmModel, ALoadShowsEachFrequencyInTheGivenSeparatorAndWarnsOnlyForBoxesItChanges)
{
    Bench bench;
    // Set before the load, as the load is what writes the frequencies into the boxes as text.
    bench.model.setDecimalSeparator([] { return std::string(","); });
    bench.model.selectBox(17);
    codec::writeFmSlot(bench.image(), 17, 99000);
    bench.load();
    EXPECT_EQ(bench.model.boxText(17), "99,0");
    EXPECT_EQ(bench.model.boxText(0), ",0");
    // The load changes the text of box 17 but leaves it selected and in its clicked colour.
    EXPECT_EQ(bench.model.snapshot().selectedBox, 17u);
    EXPECT_EQ(bench.model.boxColour(17), EditorModel::BoxColour::Clicked);
    bench.recorder.statuses.clear();
    bench.load(); // the same values again: no box changes
    // The boxes already show these texts, so the unsaved warning does not appear on the way and
    // the loaded message is the only status set.
    EXPECT_EQ(bench.recorder.statuses, Texts { text::kLoaded });
}

} // namespace
