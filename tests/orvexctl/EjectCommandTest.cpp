// SPDX-FileCopyrightText: 2026 The orvex-settings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `orvexctl eject`: the player's drive is handed to the ejector once no
// write of ours holds its file, and what the system answered is said in
// French; without a player, or among several unnamed, nothing is ejected.

#include <gtest/gtest.h>

#include <sstream>

#include "core/Layout.h"
#include "orvexctl/Control.h"
#include "platform/FakeFileSystem.h"

namespace orvex {
namespace {

// Says what the test tells it to, and which drives it was asked to eject.
class FakeEjector : public Ejector
{
public:
    FakeEjector(EjectResult answer, std::vector<std::string> &asked)
        : m_answer(std::move(answer)), m_asked(asked)
    {
    }
    EjectResult eject(const std::string &root) override
    {
        m_asked.push_back(root);
        return m_answer;
    }

private:
    EjectResult m_answer;
    std::vector<std::string> &m_asked;
};

struct Ran
{
    int status;
    std::string out, err;
};

class Eject : public ::testing::Test
{
protected:
    void plug(const std::string &root)
    {
        fs.addDrive(root);
        fs.addFile(root + "settings.dat", std::vector<std::uint8_t>(layout::kFileSize, 0),
                   { true, true, true });
    }
    Ran run(std::vector<std::string> arguments, EjectResult answer = {})
    {
        arguments.insert(arguments.begin(), "orvexctl");
        control::Environment environment;
        environment.ejector = [this, answer] {
            return std::make_unique<FakeEjector>(answer, asked);
        };
        std::ostringstream out, err;
        const int status = control::run(arguments, fs, out, err, environment);
        return { status, out.str(), err.str() };
    }

    FakeFileSystem fs;
    std::vector<std::string> asked;
};

using Outcome = EjectResult::Outcome;

TEST_F(Eject, SaysWhatTheSystemAnswered)
{
    struct Case
    {
        EjectResult answer;
        int status;
        std::string said; // on standard output when ejected, standard error otherwise
    };
    const Case cases[] {
        { { Outcome::Ejected, {} }, 0, "l'orvex peut être débranché\n" },
        { { Outcome::HeldBy, "lecteur.exe" },
          1,
          "orvexctl : lecteur.exe utilise l'orvex : rien n'a été éjecté\n" },
        { { Outcome::Refused, "Error unmounting /dev/sdb1: target is busy" },
          1,
          "orvexctl : l'orvex n'a pas pu être éjecté : Error unmounting /dev/sdb1: target is "
          "busy\n" },
        { { Outcome::NoTool, {} },
          1,
          "orvexctl : l'orvex n'a pas pu être éjecté : le service UDisks2 est absent "
          "(paquet udisks2)\n" },
        { { Outcome::NotADisk, "tmpfs" },
          1,
          "orvexctl : l'orvex n'a pas pu être éjecté : son dossier n'est pas un disque "
          "(tmpfs)\n" },
    };
    plug("E:\\");
    for (const Case &each : cases) {
        asked.clear();
        const Ran ran = run({ "eject" }, each.answer);
        EXPECT_EQ(ran.status, each.status) << each.said;
        EXPECT_EQ(each.status == 0 ? ran.out : ran.err, each.said);
        EXPECT_EQ(asked, std::vector<std::string> { "E:\\" });
    }
}

TEST_F(Eject, EjectsNothingWithoutAPlayerOrAmongSeveralUnnamed)
{
    Ran ran = run({ "eject" }, { Outcome::Ejected, {} });
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, "orvexctl : aucun orvex à éjecter\n");

    fs.addDrive("D:\\"); // a drive without a player's file is not one
    plug("E:\\");
    plug("F:\\");
    ran = run({ "eject" }, { Outcome::Ejected, {} });
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("2 orvex trouvés (E:\\, F:\\) : rien n'a été éjecté"), std::string::npos)
            << ran.err;
    EXPECT_TRUE(asked.empty());

    ran = run({ "--device", "F:\\", "eject" }, { Outcome::Ejected, {} });
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(asked, std::vector<std::string> { "F:\\" });
}

TEST_F(Eject, WaitsForAWriteInHandAndEjectsNothingWhileItLasts)
{
    plug("E:\\");
    fs.holdRewriteLock("E:\\settings.dat"); // another writer of ours, for good
    const Ran ran = run({ "eject" }, { Outcome::Ejected, {} });
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err,
              "orvexctl : l'orvex n'a pas pu être éjecté : une écriture est en cours et ne finit "
              "pas\n");
    EXPECT_TRUE(asked.empty());
}

} // namespace
} // namespace orvex
