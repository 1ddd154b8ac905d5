// SPDX-License-Identifier: Apache-2.0
// "mixtal-cli blend" in a data root with the shipped data installed: the request reaches the
// solver as the solve command sets it, the documents come from the tables of the folder asked
// for, printed or written as the four files, and bad input ends with one line and status 2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <utility>

#include "cli/BlendCommand.h"
#include "cli/CliError.h"
#include "cli/PathsCommand.h"
#include "data/DataModule1.h"
#include "documents/MixSheet.h"
#include "lp/NumberText.h"
#include "FirmFixture.h"
#include "workspace/Startup.h"
#include "TestSupport.h"
#include "data/UFTRSData.h"

namespace mixtal::cli {
namespace {

namespace fs = std::filesystem;
using data::Table;
using data::Value;
using mixtal::testing::ReadTextFile;
using mixtal::testing::ScopedEnv;
using mixtal::testing::ScopedHome;
using mixtal::testing::WriteTextFile;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The shipped data folder, whose path is fixed when the tests are built.
const fs::path kShippedData = MIXTAL_SOURCE_DATA_DIR;

// The exit status of one run of the command, with its standard output and standard error as text.
struct CliRun {
    int status = 0;
    std::string out;
    std::string err;
};

// Splits text at each newline. A final newline adds no empty last line, and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of one document as the command prints it: after its "---- Title ----" line, up to
// the empty line that closes it (documents hold empty lines of their own, so the close is found
// from the next title or the summary line).
std::vector<std::string> Section(const std::string& out, const std::string& title) {
    const std::vector<std::string> lines = Lines(out);
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines) {
        // A "---- " line either opens the section asked for or, once inside, ends it at the next
        // document's title.
        if (line.rfind("---- ", 0) == 0) {
            if (inside) {
                break;
            }
            inside = line == "---- " + title + " ----";
            continue;
        }
        if (inside) {
            // The summary line, "Tons" or "Tonnes" in metric, ends the last document.
            if (line.rfind("Tons ", 0) == 0 || line.rfind("Tonnes ", 0) == 0) {
                break;
            }
            section.push_back(line);
        }
    }
    // The empty lines that separate documents are dropped from the end of the section.
    while (!section.empty() && section.back().empty()) {
        section.pop_back();
    }
    return section;
}

// The first line that starts with "Tons " or "Tonnes ", or an empty string when there is none.
std::string SummaryLine(const std::string& out) {
    for (const std::string& line : Lines(out)) {
        if (line.rfind("Tons ", 0) == 0 || line.rfind("Tonnes ", 0) == 0) {
            return line;
        }
    }
    return {};
}

// The file's lines, each of which must end in CR LF.
std::vector<std::string> CrLfLines(const fs::path& file) {
    // A trailing piece without CR LF fails the test and is not returned; an empty file gives no
    // lines.
    const std::string text = ReadTextFile(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << file << " has a line without CR LF";
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Centres the text in 52 columns, rounding the padding down: "10-10-10", 8 characters, gets 22
// spaces.
std::string Centred(const std::string& text) {
    return std::string((52 - text.size()) / 2, ' ') + text;
}

// A number of the JSON the solve command prints.
double JsonNumber(const std::string& json, const std::string& key) {
    // The offset skips the key plus four characters, namely two quotes, the colon and the space.
    // stod reads the leading number and ignores what follows it.
    const std::size_t at = json.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    return std::stod(json.substr(at + key.size() + 4));
}

// Each test gets a fresh home and reads its data from the shipped folder, so runs cannot affect
// one another.
class BlendCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        { workspace::Startup install; }
        fs::copy_file(Models() / "BLEND.MPS", Example() / "BLEND.MPS",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(Models() / "CORN.MPS", Example() / "CORN.MPS",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(Models() / "BLEND.MPS", Company() / "BLEND.MPS",
                      fs::copy_options::overwrite_existing);
    }

    static fs::path Models() { return kShippedData / "models"; }
    fs::path Example() const { return home.Example(); }
    fs::path Company() const { return home.Company(); }

    // Runs the command in the same process with US regional settings and captures both streams.
    static CliRun Blend(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunBlendCommand(arguments, documents::EnUsRegionalSettings(), out, err);
        return {status, out.str(), err.str()};
    }

    // Runs the solve command on a model file and expects it to solve, giving reference figures for
    // the blend command.
    static std::string SolveJson(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSolveCommand(arguments, out, err), kExitSolved) << err.str();
        return out.str();
    }

    // Firms of the example folder, in this table order.
    void AddExampleFirms(
        const std::vector<std::tuple<const char*, int, const char*>>& firms) const {
        // Opens the example data, refreshes the user tables and adds each firm in Athens, using
        // the street "Road", in the order given.
        workspace::Startup start;
        start.DataModule1().SetExample(true);
        start.uData().RefreshUser();
        for (const auto& [id, type, name] : firms) {
            workspace::testing::AddFirmInAthens(start.uData().Firm, id, type, name, "Road");
        }
    }

    ScopedHome home;
    // Declared after home, so it is destroyed first.
    ScopedEnv data{"MIXTAL_DATA_DIR", kShippedData.string()};
};

TEST_F(BlendCommandTest, GradeRequestSolvesAsTheSolveCommandAndPrintsTheFourDocuments) {
    const CliRun run = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10"});

    ASSERT_EQ(run.status, kExitSolved) << run.err;
    const auto mix = Section(run.out, "Mix Sheet");
    ASSERT_FALSE(mix.empty());
    // With a grade request and no --acres, the order is 2000 Lbs.
    EXPECT_EQ(mix.front(), documents::kMixHeader);
    EXPECT_EQ(mix.back(), "Order                  2000            Lbs");
    const auto tag = Section(run.out, "Legal Tag");
    // The grade is printed centred on the tag.
    EXPECT_THAT(tag, Contains(Centred("10-10-10")));
    EXPECT_THAT(tag, Contains(" Total Nitrogen (N).........................10.00%"));
    EXPECT_THAT(tag, Contains("  Plant Nutrients derived from: Urea"));
    EXPECT_THAT(Section(run.out, "Invoice"), Contains(HasSubstr("Item")));
    EXPECT_EQ(Section(run.out, "File Copy").front(), "          File Copy");

    // The same request given to the solve command: grade mode with N, P and K each at least 10.
    // Its total cost, rounded to cents, must appear in the blend's summary.
    const std::string json = SolveJson({(Models() / "BLEND.MPS").string(), "--grade", "--set",
                                        "N>=10", "--set", "P>=10", "--set", "K>=10", "--json"});
    char cost[32];
    std::snprintf(cost, sizeof cost, "Cost $%.2f", JsonNumber(json, "total_cost"));
    EXPECT_THAT(SummaryLine(run.out), HasSubstr(cost));
}

TEST_F(BlendCommandTest, PerAcreRequestLeavesTheProductFreeAndTheOrderIsInAcres) {
    const CliRun run =
        Blend({"--example", "--group", "corn", "--acre", "N=150, P=60,K=90", "--acres", "10"});

    ASSERT_EQ(run.status, kExitSolved) << run.err;
    const std::string json = SolveJson({(Models() / "CORN.MPS").string(), "--acre", "--set",
                                        "N>=150", "--set", "P>=60", "--set", "K>=90", "--json"});
    // The order is 10 acres at the rate the solve gives (PRODUCT in hundreds of pounds per acre,
    // whole pounds in the rate box); the mix sheet splits it into batches of at most a ton.
    const double rate = std::round(JsonNumber(json, "product") * 100);
    const auto mix = Section(run.out, "Mix Sheet");
    char order[64];
    // For ten acres the order is 10 × rate; for example, 3460 Lbs.
    std::snprintf(order, sizeof order, "Order             %9.0f            Lbs", 10 * rate);
    EXPECT_EQ(mix.back(), order);
    char batches[64];
    // Each batch is at most a ton; for example, ceil(3460 / 2000) = 2 batches.
    std::snprintf(batches, sizeof batches, "Batches           %9.0f", std::ceil(10 * rate / 2000));
    EXPECT_EQ(mix.at(mix.size() - 2), batches);
    const std::string summary = SummaryLine(run.out);
    ASSERT_EQ(summary.rfind("Tons ", 0), 0u) << summary;
    // shown with 2 decimals
    EXPECT_NEAR(std::stod(summary.substr(5)), 10 * rate / 2000, 0.0051) << summary;
}

// Numbers on the command line are read with "." whatever the regional settings; the documents
// show the order in the regional form.
TEST_F(BlendCommandTest, TheOrderSizeIsReadWithAPointAndShownInTheRegionalForm) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunBlendCommand(
        {"--example", "--group", "BLEND", "--grade", "10.5-10-10", "--acres", "2.5"},
        documents::DeDeRegionalSettings(), out, err);
    ASSERT_EQ(status, kExitSolved) << err.str();
    // The German regional settings show 2.5 tons with a decimal comma, "2,50", although the
    // argument was read as "2.5".
    EXPECT_THAT(SummaryLine(out.str()), HasSubstr("Tons 2,50")) << out.str();
}

TEST_F(BlendCommandTest, TheTagIsWrittenInTheLanguageAskedFor) {
    // The language codes are given in mixed case, so the option is read without regard to case.
    const std::vector<std::pair<std::string, std::string>> cases{{"EN", "Total Nitrogen (N)"},
                                                                 {"fr", "Azote total (N)"},
                                                                 {"ES", "Nitrógeno total (N)"},
                                                                 {"de", "Gesamtstickstoff (N)"},
                                                                 {"RU", "Общий азот (N)"}};
    for (const auto& [language, nitrogen] : cases) {
        const CliRun run =
            Blend({"--example", "--group", "BLEND", "--grade", "10-10-10", "--language", language});
        ASSERT_EQ(run.status, kExitSolved) << language << run.err;
        const auto tag = Section(run.out, "Legal Tag");
        // The nutrient name is followed by its dot leaders, and the line holds the 10.00% figure.
        const bool found = std::any_of(tag.begin(), tag.end(), [&](const std::string& line) {
            return line.find(nitrogen + ".") != std::string::npos &&
                   line.find("10.00%") != std::string::npos;
        });
        EXPECT_TRUE(found) << language;
    }
}

TEST_F(BlendCommandTest, WithoutExampleTheCompanyFolderIsUsed) {
    // The company's item tables start empty: no material has a source to list.
    const CliRun run = Blend({"--group", "BLEND", "--grade", "10-10-10"});
    // Without --example the company folder is used; its item tables hold no sources, so no
    // "derived from" line appears.
    ASSERT_EQ(run.status, kExitSolved) << run.err;
    for (const std::string& line : Section(run.out, "Legal Tag")) {
        EXPECT_THAT(line, Not(HasSubstr("derived from")));
    }
    // Without its model file the group is unknown to the company folder, and the run ends as bad
    // input.
    fs::remove(Company() / "BLEND.MPS");
    EXPECT_EQ(Blend({"--group", "BLEND", "--grade", "10-10-10"}).status, kExitBadInput);
}

TEST_F(BlendCommandTest, PrintWritesTheFourFilesWithThePrintedLinesAndReplacesThem) {
    const fs::path folder = home.Path() / "out" / "docs";
    const std::vector<std::string> request{"--example", "--group", "BLEND", "--grade",
                                           "10-10-10",  "--acres", "2"};
    const CliRun shown = Blend(request);
    std::vector<std::string> printing = request;
    printing.insert(printing.end(), {"--print", folder.string()});

    // Running twice shows that a second print replaces the files. Each file matches the printed
    // section line for line, with CR LF line ends.
    for (int time = 0; time < 2; ++time) {
        const CliRun run = Blend(printing);
        ASSERT_EQ(run.status, kExitSolved) << run.err;
        // The command prints the path of each written file, in the order Label, Mix, Invoice,
        // File.
        EXPECT_THAT(Lines(run.out),
                    ElementsAre((folder / "Label.txt").string(), (folder / "Mix.txt").string(),
                                (folder / "Invoice.txt").string(), (folder / "File.txt").string()));
        EXPECT_EQ(CrLfLines(folder / "Label.txt"), Section(shown.out, "Legal Tag"));
        EXPECT_EQ(CrLfLines(folder / "Mix.txt"), Section(shown.out, "Mix Sheet"));
        EXPECT_EQ(CrLfLines(folder / "Invoice.txt"), Section(shown.out, "Invoice"));
        EXPECT_EQ(CrLfLines(folder / "File.txt"), Section(shown.out, "File Copy"));
    }
    // The folder holds exactly the four documents, with no leftover files.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path().filename().string());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_THAT(entries, ElementsAre("File.txt", "Invoice.txt", "Label.txt", "Mix.txt"));
}

// A blend that cannot be made has no documents: the command says so, explains why, exits with
// 1 and leaves the documents printed before as they were.
TEST_F(BlendCommandTest, AFailedSolveBuildsNoDocumentAndWritesNoFile) {
    const fs::path folder = home.Path() / "printed";
    // A good print first fills the folder, so the test can check that failed runs leave it
    // unchanged.
    ASSERT_EQ(Blend({"--example", "--group", "BLEND", "--grade", "10-10-10", "--print",
                     folder.string()})
                  .status,
              kExitSolved);
    std::map<std::string, std::string> printed;
    for (const char* name : {"Label.txt", "Mix.txt", "Invoice.txt", "File.txt"}) {
        printed[name] = ReadTextFile(folder / name);
    }
    for (bool print : {false, true}) {
        // Asking for 60 percent of each of three nutrients totals 180 percent, which no blend can
        // reach, so the solve fails.
        std::vector<std::string> arguments{"--example", "--group", "BLEND", "--grade", "60-60-60"};
        if (print) {
            arguments.insert(arguments.end(), {"--print", folder.string()});
        }
        const CliRun run = Blend(arguments);
        EXPECT_EQ(run.status, kExitFailed) << run.err;
        EXPECT_THAT(Lines(run.out), Contains("Solve Failed!"));
        EXPECT_THAT(run.out, HasSubstr("---- Diagnosis ----"));
        for (const char* title : {"Mix Sheet", "Legal Tag", "Invoice", "File Copy"}) {
            EXPECT_THAT(run.out, Not(HasSubstr(std::string("---- ") + title)));
        }
        for (const auto& [name, text] : printed) {
            EXPECT_EQ(ReadTextFile(folder / name), text) << name;
        }
    }
    // the JSON of a failed blend has no figures: the failed tableau describes no blend
    const CliRun json =
        Blend({"--example", "--group", "BLEND", "--grade", "60-60-60", "--json"});
    // The JSON form reports the same failure, with null figures and a diagnosis object.
    EXPECT_EQ(json.status, kExitFailed);
    for (const char* field : {"\"status\": \"failed\"", "\"total_cost\": null",
                              "\"objective\": null", "\"documents\": null",
                              "\"level\": null", "\"diagnosis\": {"}) {
        EXPECT_THAT(json.out, HasSubstr(field)) << field;
    }
}

// The order split into batches of at most --max-batch pounds, the blender's volume as a second
// limit: what a plant loads, batch by batch.
TEST_F(BlendCommandTest, MixSheetListsEachBatchOfTheOrder) {
    // An order of 2.5 tons is 5000 lbs. Under a limit of 1500, ceil(5000 / 1500) = 4 equal batches
    // of 1250.
    const CliRun byWeight = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10",
                                   "--acres", "2.5", "--max-batch", "1500"});
    ASSERT_EQ(byWeight.status, kExitSolved) << byWeight.err;
    const auto mix = Section(byWeight.out, "Mix Sheet");
    EXPECT_THAT(mix, Contains("Batch                  1250            Lbs"));
    EXPECT_THAT(mix, Contains("Batches                   4"));
    EXPECT_EQ(mix.back(), "Order                  5000            Lbs");
    // the scale reading of the last material is the batch
    EXPECT_THAT(mix.at(mix.size() - 4), ::testing::EndsWith("      1250  Lbs"));

    // 25 tons in batches of a ton: every batch counted
    const CliRun many = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10", "--acres",
                               "25", "--max-batch", "2000"});
    // 25 tons is 50000 lbs, which makes 50000 / 2000 = 25 batches.
    EXPECT_THAT(Section(many.out, "Mix Sheet"), Contains("Batches                  25"));

    // 20 cubic feet of a blend of 60 lb per cubic foot: at most 1200 lbs a batch
    const CliRun byVolume =
        Blend({"--example", "--group", "BLEND", "--grade", "10-10-10", "--acres", "2.5",
               "--max-volume", "20", "--density", "60", "--json"});
    ASSERT_EQ(byVolume.status, kExitSolved) << byVolume.err;
    EXPECT_THAT(byVolume.out, HasSubstr("\"batches\": 5, \"batch_size\": 1000"));
    EXPECT_THAT(byVolume.out, HasSubstr("\"largest_batch\": 1200, \"limited_by\": \"volume\""));

    // A volume limit without a density cannot be turned into pounds, so the run is refused and the
    // message names --density.
    const CliRun noDensity = Blend({"--group", "BLEND", "--grade", "10-10-10", "--max-volume", "20"});
    EXPECT_EQ(noDensity.status, kExitBadInput);
    EXPECT_THAT(noDensity.err, HasSubstr("--density"));
}

// Metric converts every figure: tonnes of 1000 kg, kilograms per hectare, prices per tonne.
TEST_F(BlendCommandTest, MetricConvertsEveryFigure) {
    // In metric, 2.5 tonnes is 2500 kg; under a limit of 1500 this gives 2 batches of 1250 Kgm.
    const CliRun run = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10", "--acres",
                              "2.5", "--max-batch", "1500", "--metric"});
    ASSERT_EQ(run.status, kExitSolved) << run.err;
    const auto mix = Section(run.out, "Mix Sheet");
    EXPECT_THAT(mix, Contains("Batch                  1250            Kgm"));
    EXPECT_THAT(mix, Contains("Batches                   2"));
    EXPECT_EQ(mix.back(), "Order                  2500            Kgm");
    for (const std::string& line : mix) {
        EXPECT_THAT(line, Not(HasSubstr("Lbs")));
    }
    EXPECT_THAT(Section(run.out, "Invoice"), Contains(HasSubstr("/t ")));
    EXPECT_THAT(SummaryLine(run.out), HasSubstr("Tonnes 2.50"));

    // kilograms per hectare: 168.13 kg/ha of N is 150 lb per acre
    const CliRun acre = Blend({"--example", "--group", "CORN", "--acre", "N=168.128,P=67.251,K=100.877",
                               "--metric", "--json"});
    const CliRun us =
        Blend({"--example", "--group", "CORN", "--acre", "N=150,P=60,K=90", "--json"});
    ASSERT_EQ(acre.status, kExitSolved) << acre.err;
    EXPECT_NEAR(JsonNumber(acre.out, "product"), JsonNumber(us.out, "product"), 1e-4);
}

// The example data are complete on their first use: the example stores sign the tag.
TEST_F(BlendCommandTest, TheExampleDataOnAFreshHomeHaveAStore) {
    const CliRun run = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10"});
    ASSERT_EQ(run.status, kExitSolved) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("no store")));
    const auto tag = Section(run.out, "Legal Tag");
    ASSERT_FALSE(tag.empty());
    // The last line of the tag holds the store's address line, not blanks.
    EXPECT_NE(lp::Trim(tag.back()), "");
}

// Without a readable Tag table no legal tag can be built whole: nothing is printed, the command
// names the file (once) and exits with 2, whether the file is missing or damaged.
TEST_F(BlendCommandTest, NoTagTableNoDocuments) {
    const fs::path folder = home.Path() / "no-tag";
    // The Tag table lives in the community folder of the home.
    const fs::path tagFile = home.Community() / "Tag.cds";
    const struct {
        const char* fault;
        const char* contents;
    } cases[] = {{"missing", nullptr}, {"not a table", "not a table file at all\n"}};
    // Each fault is tried both with and without --print.
    for (const auto& c : cases) {
        fs::remove(tagFile);
        if (c.contents != nullptr) {
            std::ofstream(tagFile) << c.contents;
        }
        for (bool print : {false, true}) {
            std::vector<std::string> arguments{"--example", "--group", "BLEND", "--grade",
                                               "10-10-10"};
            if (print) {
                arguments.insert(arguments.end(), {"--print", folder.string()});
            }
            const CliRun run = Blend(arguments);
            EXPECT_EQ(run.status, kExitBadInput) << c.fault;
            EXPECT_EQ(run.out, "") << c.fault;
            // The file's path must appear in the error text exactly once: found once, and not
            // found again after that.
            const std::size_t named = run.err.find(tagFile.string());
            ASSERT_NE(named, std::string::npos) << c.fault << ": " << run.err;
            EXPECT_EQ(run.err.find(tagFile.string(), named + 1), std::string::npos)
                << c.fault << ": " << run.err;
        }
        // No label was written in either fault case.
        EXPECT_FALSE(fs::exists(folder / "Label.txt")) << c.fault;
    }
}

// Figures that overflow are refused with a message, never printed as INF or NAN.
TEST_F(BlendCommandTest, OverflowingFiguresAreRefused) {
    // 1e308 tons times 2000 exceeds the largest double, so it is refused as too large. A per-acre
    // value of 1e308 falls outside the allowed range.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--example", "--group", "BLEND", "--grade", "10-10-10", "--acres", "1e308"},
         "too large"},
        {{"--example", "--group", "CORN", "--acre", "N=1e308"}, "must lie between"},
    };
    for (const auto& c : cases) {
        const CliRun run = Blend(c.arguments);
        EXPECT_EQ(run.status, kExitBadInput) << c.message;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        // Both the upper- and lower-case spellings of infinity and not-a-number are searched in
        // both streams.
        for (const char* bad : {"INF", "NAN", "inf", "nan"}) {
            EXPECT_THAT(run.out + run.err, Not(HasSubstr(bad)));
        }
    }
}

TEST_F(BlendCommandTest, TheStoreSignsTheTagAndTheFirstRetailFirmIsInvoiced) {
    // Athens Blending is listed before Second Store and signs the tag; R1001 receives the invoice.
    AddExampleFirms({{"GA", 0, "Georgia Department of Agriculture"},
                     {"0S1001", 3, "Athens Blending"},
                     {"R1001", 1, "Green Acres Farm"},
                     {"0S1002", 3, "Second Store"}});

    const CliRun run = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10"});

    ASSERT_EQ(run.status, kExitSolved) << run.err;
    EXPECT_EQ(run.err, "");
    const auto tag = Section(run.out, "Legal Tag");
    ASSERT_GE(tag.size(), 3u);
    // The last three tag lines are centred: the firm's name, its street (the name plus " Road")
    // and its city line.
    EXPECT_THAT(std::vector<std::string>(tag.end() - 3, tag.end()),
                ElementsAre(Centred("Athens Blending"), Centred("Athens Blending Road"),
                            Centred("Athens, GA 30601")));
    const auto invoice = Section(run.out, "Invoice");
    ASSERT_GE(invoice.size(), 7u);
    // The invoice opens with a ship-to block, indented three spaces.
    EXPECT_THAT(std::vector<std::string>(invoice.begin(), invoice.begin() + 7),
                ElementsAre("", "Ship to:", "", "   R1001", "   Green Acres Farm",
                            "   Green Acres Farm Road", "   Athens GA,30601"));
}

// Input the command takes, with the output it gives instead of failing.
TEST_F(BlendCommandTest, OddInputGivesADefinedOutput) {
    {
        // no store in the company's firm list: empty address lines and a note
        const CliRun run = Blend({"--group", "BLEND", "--grade", "10-10-10"});
        // Without a store the run still solves, writes a note on standard error and ends the tag
        // with a line of 26 spaces.
        EXPECT_EQ(run.status, kExitSolved);
        EXPECT_THAT(run.err, HasSubstr("no store"));
        const auto tag = Section(run.out, "Legal Tag");
        EXPECT_EQ(tag.back(), std::string(26, ' '));
    }
    {
        // an order of 0: no average price can be formed
        const CliRun run =
            Blend({"--example", "--group", "BLEND", "--grade", "10-10-10", "--acres", "0"});
        // An order of 0 gives an invoice total of 0.00 and $0.00, and the summary prints "Price -"
        // in place of an average.
        EXPECT_EQ(run.status, kExitSolved) << run.err;
        EXPECT_THAT(Section(run.out, "Invoice").back(),
                    ::testing::MatchesRegex("Total +0\\.00 +\\$0\\.00"));
        EXPECT_THAT(SummaryLine(run.out), HasSubstr("Price -"));
    }
    {
        // the materials' unit has no Units row: prices without a unit
        {
            // The inner scope ends the Startup before the command runs.
            workspace::Startup start;
            Table& units = start.DataModule1().UnitsClientDataSet;
            ASSERT_TRUE(units.Locate("Index", Value(0)));
            units.Delete();
        }
        const CliRun run = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10"});
        EXPECT_EQ(run.status, kExitSolved) << run.err;
        const auto invoice = Section(run.out, "Invoice");
        EXPECT_THAT(invoice, Contains(::testing::MatchesRegex(
                                 "Urea 46-0-0 +0\\.0943 +\\$0\\.00 +\\$0\\.00")));
        for (const std::string& line : invoice) {
            EXPECT_THAT(line, Not(HasSubstr("/")));
        }
    }
}

// One bad-input case: a name shown on failure, the arguments, and a text the error line must
// contain.
struct BadInputCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

TEST_F(BlendCommandTest, BadInputEndsWithOneLineAndStatusTwo) {
    // A plain file used as the --print target, which must be refused as not a folder.
    const std::string regularFile = (home.Path() / "plain-file").string();
    WriteTextFile(regularFile, "not a folder");
    // A model file the command cannot use as a group; the error must name BROKEN.MPS.
    WriteTextFile(Example() / "BROKEN.MPS", "NAME BROKEN\nROWS\n X  N\nENDATA\n");
    const std::vector<BadInputCase> cases{
        {"non-numeric acres",
         {"--group", "BLEND", "--grade", "10-10-10", "--acres", "ten"},
         "'ten' is not a valid floating point value"},
        {"negative acres",
         {"--group", "BLEND", "--grade", "10-10-10", "--acres", "-2"},
         "negative"},
        {"unknown group", {"--group", "NOSUCH", "--grade", "10-10-10"}, "there is no group NOSUCH"},
        {"group up the tree",
         {"--example", "--group", "../Company/BLEND", "--grade", "1-1-1"},
         "path separator"},
        {"group with backslash", {"--group", "..\\BLEND", "--grade", "1-1-1"}, "path separator"},
        {"group dot dot", {"--group", "..", "--grade", "1-1-1"}, "\"..\""},
        {"group with control character",
         {"--group", "BL\tEND", "--grade", "1-1-1"},
         "control character"},
        {"blank group", {"--group", "   ", "--grade", "1-1-1"}, "blank name"},
        {"empty group", {"--group", "", "--grade", "1-1-1"}, "blank name"},
        {"no group", {"--grade", "10-10-10"}, "no group given"},
        {"unreadable group file",
         {"--example", "--group", "BROKEN", "--grade", "1-1-1"},
         "BROKEN.MPS"},
        {"unknown code", {"--example", "--group", "CORN", "--acre", "N=150,ZZ=5"}, "'ZZ'"},
        {"acre bound form", {"--example", "--group", "CORN", "--acre", "N>=150"}, "CODE=V"},
        {"acre empty item",
         {"--example", "--group", "CORN", "--acre", "N=150,,P=5"},
         "no empty item"},
        {"acre value",
         {"--example", "--group", "CORN", "--acre", "N=lots"},
         "'lots' is not a valid floating point value"},
        {"two-part grade", {"--group", "BLEND", "--grade", "10-10"}, "expected N-P-K"},
        {"word in grade", {"--group", "BLEND", "--grade", "10-x-10"}, "'x'"},
        {"empty part of grade", {"--group", "BLEND", "--grade", "10--10"}, "''"},
        {"four-part grade", {"--group", "BLEND", "--grade", "10-10-10-10"}, "'10-10'"},
        {"negative grade", {"--group", "BLEND", "--grade", "-10-10-10"}, "''"},
        {"grade and acre",
         {"--group", "BLEND", "--grade", "1-1-1", "--acre", "N=1"},
         "either --grade or --acre"},
        {"neither grade nor acre", {"--group", "BLEND"}, "either --grade or --acre"},
        {"unknown language",
         {"--group", "BLEND", "--grade", "1-1-1", "--language", "IT"},
         "EN, FR, ES, DE or RU"},
        {"missing value", {"--group", "BLEND", "--grade"}, "needs a value"},
        {"unknown option", {"--group", "BLEND", "--grade", "1-1-1", "--fast"}, "'--fast'"},
        {"print into a file",
         {"--group", "BLEND", "--grade", "1-1-1", "--print", regularFile},
         "not a folder"},
    };
    // Every case must end with status 2, nothing on standard output and a single error line that
    // starts with "mixtal-cli blend: ".
    for (const BadInputCase& test : cases) {
        const CliRun run = Blend(test.arguments);
        EXPECT_EQ(run.status, kExitBadInput) << test.name;
        EXPECT_EQ(run.out, "") << test.name;
        EXPECT_THAT(run.err, HasSubstr(test.message)) << test.name;
        EXPECT_EQ(Lines(run.err).size(), 1u) << test.name << ": " << run.err;
        EXPECT_EQ(run.err.rfind("mixtal-cli blend: ", 0), 0u) << test.name;
    }
}

// A file size limit stands in for a full disk: it stops the writing of a document whatever the
// rights of the user running the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // SIGXFSZ would end the process when a write passes the limit. With the signal ignored,
        // the write fails with an error that the command must report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered, so the destructor can raise it back to the saved value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limits first and then the earlier signal handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // Copying is deleted so that the limits are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(BlendCommandTest, ADocumentThatCannotBeWrittenLeavesThePreviousFileWhole) {
    const fs::path folder = home.Path() / "docs";
    const std::vector<std::string> english{"--example", "--group", "BLEND",        "--grade",
                                           "10-10-10",  "--print", folder.string()};
    ASSERT_EQ(Blend(english).status, kExitSolved);
    const std::string label = ReadTextFile(folder / "Label.txt");
    // The label is larger than 100 bytes, so the 64-byte limit cannot hold a whole new one.
    ASSERT_GT(label.size(), 100u);

    std::vector<std::string> french = english;
    french.insert(french.end(), {"--language", "FR"});
    CliRun run;
    {
        // The limit holds only for the French run; the scope restores it before the files are read
        // back.
        FileSizeLimit full(64);
        run = Blend(french);
    }

    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_THAT(run.err, HasSubstr("Label.txt"));
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    // The earlier label survives whole, and the folder still holds exactly four files.
    EXPECT_EQ(ReadTextFile(folder / "Label.txt"), label);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++files;
    }
    EXPECT_EQ(files, 4u);
}

// Beside a window that holds the data, the commands that only read keep working; printing into the
// data folder tree is a change of the data and is refused, naming the window.
TEST_F(BlendCommandTest, BesideAWindowItReadsButDoesNotPrintIntoTheDataFolder) {
    // A child process opens the data as a window would, reports whether it holds them for writing,
    // and then waits until it is killed.
    mixtal::testing::ChildProcess window([](mixtal::testing::ChildProcess& child) {
        workspace::Startup start({}, {}, workspace::DataUse::Window);
        child.Tell(start.ReadOnly() ? "reading" : "writing");
        child.AwaitParent();
    });
    // The child holds the data for writing, so the command runs beside a writer.
    ASSERT_EQ(window.Heard(), "writing");

    const CliRun shown = Blend({"--example", "--group", "BLEND", "--grade", "10-10-10"});
    EXPECT_EQ(shown.status, kExitSolved) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr("---- Legal Tag ----"));
    // A folder in the home outside the data folders, where printing is allowed.
    const fs::path elsewhere = home / "documents";
    const CliRun printed = Blend(
        {"--example", "--group", "BLEND", "--grade", "10-10-10", "--print", elsewhere.string()});
    EXPECT_EQ(printed.status, kExitSolved) << printed.err;
    EXPECT_TRUE(fs::exists(elsewhere / "Label.txt"));

    const fs::path inside = Example() / "documents";
    const CliRun refused = Blend(
        {"--example", "--group", "BLEND", "--grade", "10-10-10", "--print", inside.string()});
    EXPECT_EQ(refused.status, kExitBadInput);
    EXPECT_THAT(refused.err, HasSubstr("are in use by"));
    // The refusal names the window's process id.
    EXPECT_THAT(refused.err, HasSubstr("(process " + std::to_string(window.Pid()) + " on "));
    EXPECT_FALSE(fs::exists(inside / "Label.txt"));

    std::ostringstream out;
    std::ostringstream err;
    // The read-only paths command still succeeds and lists the company folder as UsrPath.
    EXPECT_EQ(RunPathsCommand({}, out, err), 0);
    EXPECT_THAT(out.str(), HasSubstr("UsrPath          " + Company().string() + "/"));
    EXPECT_EQ(err.str(), "");

    // Once the window is gone, printing into the data folder succeeds.
    window.Kill();
    const CliRun alone = Blend(
        {"--example", "--group", "BLEND", "--grade", "10-10-10", "--print", inside.string()});
    EXPECT_EQ(alone.status, kExitSolved) << alone.err;
    EXPECT_TRUE(fs::exists(inside / "Label.txt"));
}

}  // namespace
}  // namespace mixtal::cli
