// SPDX-License-Identifier: Apache-2.0
// Speed of the table store at start and in the searches the screens repeat: opening every table
// of both data modules with the full zip-code list, a locate by zip code and a state filter on
// ZIPCODES, and a filter change on Fert.
//
// The shipped data are used when they hold the zip-code list; otherwise a synthetic catalogue of
// the same size (41,000 zip codes) is generated.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/DataModule1.h"
#include "data/ShippedData.h"
#include "data/UFTRSData.h"

namespace {

namespace fs = std::filesystem;
using mixtal::data::TDataModule1;
using mixtal::data::TuData;
using mixtal::data::Value;

// The number of synthetic zip codes written. Each code is Pad(1000 + 2z, 5), so the codes run from
// "01000" to "82998" in steps of two and all are distinct five-digit strings.
constexpr int kZipCodes = 41000;

// These 56 codes name the synthetic states, counties and zip codes. The two state filter
// benchmarks also cycle through them, in this order.
const char* const kStates[] = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL",
    "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE",
    "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI", "SC", "SD",
    "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "PR", "GU", "VI", "AS", "MP"};
// Derived from the array, so adding a code changes both the split of synthetic zip codes among
// states and the filter cycle.
constexpr int kStateCount = sizeof(kStates) / sizeof(kStates[0]);

// Each line ends in CR LF. Binary mode keeps the stream from translating those endings on any
// platform. An existing file is overwritten, and the first element is the header.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
}

// Zero-pads on the left up to width, and never truncates. For example, Pad(7, 3) gives "007" and
// Pad(1234, 3) gives "1234".
std::string Pad(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(width > static_cast<int>(text.size()) ? width - text.size() : 0, '0') + text;
}

// A catalogue of realistic size: every table of the Community folder.
void WriteSyntheticCatalogue(const fs::path& folder) {
    // A fixed seed, so every run writes the same catalogue and figures from different runs stay
    // comparable.
    std::mt19937 random(20240601);
    // N takes the draw as is (0 to 60), P takes half of it (0 to 30) and K a third (0 to 20).
    std::uniform_int_distribution<int> percent(0, 60);
    fs::create_directories(folder);
    std::vector<std::string> lines{"Index,Unit,Metric,Volumetric,LBS,Units,Name"};
    for (int i = 0; i < 20; ++i) {
        lines.push_back(std::to_string(i) + ",U" + std::to_string(i) + ",0,0," +
                        std::to_string(i + 1) + ",1,Unit " + std::to_string(i));
    }
    WriteLines(folder / "Units.csv", lines);

    // Each Fert row below must give its 19 values in this header's order.
    lines = {
        "ITEM,ITEMTYPE,NAME,MIXNAME,COMPANY,REPORT,REGULATED,N,P,K,S,WATER,POLYCOAT,"
        "SULFURCOAT,CHELATE,DENSITY,SPG,PH,USRGRADE"};
    std::vector<std::string> from{"ITEM,AI"};
    for (int i = 0; i < 250; ++i) {
        // In one declaration the initialisers run in order, so n, p and k are drawn in that
        // sequence from the seeded generator.
        const int n = percent(random), p = percent(random) / 2, k = percent(random) / 3;
        const std::string item = "F" + Pad(i, 4);
        // The flags follow from i. Every third item names a maker and the rest are Generic. Every
        // fifth is REPORT, every fourth REGULATED, every sixth has WATER 30, every eleventh
        // POLYCOAT and every thirteenth CHELATE. For i = 0 all of these are set and the company is
        // "Maker 0".
        lines.push_back(item + ",F,Material " + std::to_string(i) + ",Mix " + std::to_string(i) +
                        "," + (i % 3 ? "Generic" : "Maker " + std::to_string(i % 7)) + "," +
                        std::to_string(i % 5 == 0) + "," + std::to_string(i % 4 == 0) + "," +
                        std::to_string(n) + "," + std::to_string(p) + "," + std::to_string(k) +
                        ",0," + std::to_string(i % 6 == 0 ? 30 : 0) + "," +
                        std::to_string(i % 11 == 0) + ",0," + std::to_string(i % 13 == 0) +
                        ",60,1.4,400," + std::to_string(n) + "-" + std::to_string(p) + "-" +
                        std::to_string(k));
        // Two ingredients per item, A(i mod 150) and A((i+7) mod 150). For example, i = 145 gives
        // A145 and A002, which always fall inside the 150 Active rows written next.
        for (int a = 0; a < 2; ++a)
            from.push_back(item + ",A" + Pad((i + a * 7) % 150, 3));
    }
    WriteLines(folder / "Fert.csv", lines);
    WriteLines(folder / "From.csv", from);

    lines = {"ITEM,ITEMTYPE,NAME,CAS,MOLWT"};
    // The codes run from A000 to A149. Every tenth ingredient gets ITEMTYPE 2 and the rest get 1.
    for (int i = 0; i < 150; ++i) {
        lines.push_back("A" + Pad(i, 3) + "," + (i % 10 ? "1" : "2") + ",Ingredient " +
                        std::to_string(i) + ",1-" + std::to_string(i) + "-0,100");
    }
    WriteLines(folder / "Active.csv", lines);

    lines = {"NutNum,Code,TagName,MixName,Language,Places,InSet,IsNutrient"};
    // 60 nutrients in each of five languages, 300 rows in all.
    for (const char* language : {"EN", "FR", "ES", "DE", "RU"}) {
        for (int i = 0; i < 60; ++i) {
            lines.push_back(std::to_string(i) + ",C" + std::to_string(i) + ",Nutrient " +
                            std::to_string(i) + ",Nut" + std::to_string(i) + "," + language +
                            ",1,0,1");
        }
    }
    WriteLines(folder / "Tag.csv", lines);

    lines = {"FIPSSTATE,STATEID,STATENAME,FirmName"};
    std::vector<std::string> counties{
        "FIPSSTATE,FIPSCOUNTY,STATEID,COUNTYNAME,COUNTYNUM,COUNTYKEY"};
    for (int s = 0; s < kStateCount; ++s) {
        lines.push_back(std::to_string(s + 1) + "," + kStates[s] + ",State " + kStates[s] +
                        ",Authority " + kStates[s]);
        // Each state gets 58 counties with odd numbers from 1 to 115, keyed by the state code plus
        // three digits, such as "AL001".
        for (int c = 0; c < 58; ++c) {
            const int number = 2 * c + 1;
            counties.push_back(std::to_string(s + 1) + "," + std::to_string(number) + "," +
                               kStates[s] + ",County " + std::to_string(number) + "," +
                               std::to_string(number) + "," + kStates[s] + Pad(number, 3));
        }
    }
    WriteLines(folder / "STATES.csv", lines);
    WriteLines(folder / "COUNTIES.csv", counties);

    lines = {"ZIP,CountyKey,ST,CITY"};
    for (int z = 0; z < kZipCodes; ++z) {
        // Integer division splits the zip codes into contiguous blocks of about 732 per state. z =
        // 40999 gives 2295944 / 41000 = 55, the last state.
        const int state = z * kStateCount / kZipCodes;
        // 2·(z mod 58)+1 is always one of the odd county numbers written above, so every zip
        // code's CountyKey matches a COUNTIES row of its own state.
        lines.push_back(Pad(1000 + z * 2, 5) + "," + kStates[state] + Pad(2 * (z % 58) + 1, 3) +
                        "," + kStates[state] + ",City " + std::to_string(z % 997));
    }
    WriteLines(folder / "ZIPCODES.csv", lines);

    lines = {"FERTCODE,FERTNAME,FERT_N,FERT_P,FERT_K,FORM,GTYPE"};
    for (int i = 0; i < 120; ++i) {
        lines.push_back(std::to_string(i) + ",Fertilizer code " + std::to_string(i) +
                        ",10,10,10,1,M");
    }
    WriteLines(folder / "FertDef.csv", lines);
    lines = {"FERTKEY,FERTCODE,FERTNAME,FERT_N,FERT_P,FERT_K,FORM,GTIN"};
    for (int i = 0; i < 300; ++i) {
        // Product i refers to code i mod 120, so each of the 120 codes is used two or three times.
        // GTIN is left empty by the trailing comma.
        lines.push_back(Pad(i, 5) + "," + std::to_string(i % 120) + ",Product " +
                        std::to_string(i) + ",10,10,10,1,");
    }
    WriteLines(folder / "AgProduct.csv", lines);
}

// Counts lines only up to 40001, so a large file is not read to its end. A missing file leaves the
// count at 0 and yields false. The header counts as a line.
bool HasFullZipList(const fs::path& shipped) {
    std::ifstream zips(shipped / "catalogue" / "ZIPCODES.csv");
    int lines = 0;
    for (std::string line; std::getline(zips, line) && lines <= 40000;)
        ++lines;
    return lines > 40000;
}

// A data root with the Community folder installed and the own tables created; set as
// $MIXTAL_HOME for the life of the program.
class BenchHome {
  public:
    // MIXTAL_HOME is set before either module is constructed in this constructor. The catalogue is
    // written before InstallCommunity copies it.
    BenchHome() {
        std::string pattern = (fs::temp_directory_path() / "mixtal-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        ::setenv("MIXTAL_HOME", root_.c_str(), 1);
        fs::path shipped = MIXTAL_SOURCE_DATA_DIR;
        if (!HasFullZipList(shipped)) {
            shipped = root_ / "synthetic";
            WriteSyntheticCatalogue(shipped / "catalogue");
            source_ = "synthetic catalogue";
        } else {
            source_ = "shipped catalogue";
        }
        // The Community folder is installed from whichever catalogue was chosen above.
        const fs::path shared = root_ / "TarvSoftware" / "Mixtal";
        fs::create_directories(shared);
        mixtal::data::InstallCommunity(shipped, shared / "Community");
        TDataModule1 module;  // creates the own and tonnage tables once
        TuData tonnage(module);
        // The modules built here are destroyed when the constructor ends; only the count and the
        // ZIP values, in table order, are kept for the label and BM_LocateZipCode.
        zipCount_ = tonnage.ZipCodes.RecordCount();
        for (tonnage.ZipCodes.First(); !tonnage.ZipCodes.Eof(); tonnage.ZipCodes.Next()) {
            zips_.push_back(tonnage.ZipCodes.FieldByName("ZIP").AsString());
        }
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~BenchHome() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::string& Source() const { return source_; }
    int ZipCount() const { return zipCount_; }
    const std::vector<std::string>& Zips() const { return zips_; }

  private:
    fs::path root_;
    std::string source_;
    int zipCount_ = 0;
    std::vector<std::string> zips_;
};

// A function-local static, so the data root is built once per process, on the first call. Each
// benchmark calls this before its loop so the setup is never timed.
BenchHome& Home() {
    static BenchHome home;
    return home;
}

// module is declared first, so it is constructed before tonnage, which is built from it.
struct OpenModules {
    TDataModule1 module;
    TuData tonnage{module};
};

// One pair of open modules shared by the search benchmarks, so a filter or index left by one
// benchmark is what the next one starts from. Home() must run first so the environment variable
// and tables exist.
OpenModules& Modules() {
    static OpenModules modules;
    return modules;
}

void BM_OpenEveryTableAtStart(benchmark::State& state) {
    Home();
    // Each iteration constructs and destroys both modules, so the figure covers opening and
    // closing every table.
    for (auto _ : state) {
        TDataModule1 module;
        TuData tonnage(module);
        benchmark::DoNotOptimize(tonnage.ZipCodes.RecordCount());
    }
    state.SetLabel(Home().Source() + ", " + std::to_string(Home().ZipCount()) + " zip codes");
}
BENCHMARK(BM_OpenEveryTableAtStart)->Unit(benchmark::kMillisecond);

void BM_LocateZipCode(benchmark::State& state) {
    Home();
    auto& zipCodes = Modules().tonnage.ZipCodes;
    const auto& zips = Home().Zips();
    // Starting at the middle and stepping by 7919 modulo the count scatters the locates. With
    // 41000 codes the indices go 20500, 28419, 36338, 3257, and so on.
    std::size_t next = zips.size() / 2;
    for (auto _ : state) {
        next = (next + 7919) % zips.size();
        benchmark::DoNotOptimize(zipCodes.Locate("ZIP", Value(zips[next])));
    }
}
BENCHMARK(BM_LocateZipCode)->Unit(benchmark::kMicrosecond);

void BM_ZipCodeStateFilter(benchmark::State& state) {
    Home();
    auto& zipCodes = Modules().tonnage.ZipCodes;
    int s = 0;
    for (auto _ : state) {
        // Each iteration filters on the next state in the kStates cycle.
        zipCodes.SetFilter(std::string("[St] = '") + kStates[s++ % kStateCount] + "'");
        zipCodes.SetFiltered(true);
        zipCodes.First();
        benchmark::DoNotOptimize(zipCodes.FieldByName("Zip").AsString());
        // Switching the filter off after each pass leaves every row visible for the next iteration
        // and the next benchmark.
        zipCodes.SetFiltered(false);
    }
}
BENCHMARK(BM_ZipCodeStateFilter)->Unit(benchmark::kMicrosecond);

// The way the firm operations move through a state's zip codes: close, filter, reopen.
void BM_ZipCodeStateFilterWithReopen(benchmark::State& state) {
    Home();
    auto& zipCodes = Modules().tonnage.ZipCodes;
    int s = 0;
    for (auto _ : state) {
        // Closing before the filter change and opening after it puts a full reopen into every
        // timed iteration.
        zipCodes.Close();
        zipCodes.SetFilter(std::string("[St] = '") + kStates[s++ % kStateCount] + "'");
        zipCodes.SetFiltered(true);
        zipCodes.Open();
        zipCodes.First();
        benchmark::DoNotOptimize(zipCodes.FieldByName("Zip").AsString());
        // The table is left open and unfiltered, as in the plain filter benchmark.
        zipCodes.SetFiltered(false);
    }
}
BENCHMARK(BM_ZipCodeStateFilterWithReopen)->Unit(benchmark::kMicrosecond);

void BM_FertFilterChange(benchmark::State& state) {
    Home();
    auto& fert = Modules().module.FertClientDataSet;
    const std::vector<std::pair<std::string, std::string>> filters{
        {"[REGULATED] = False and [Company] <> 'Generic' and [POLYCOAT] =  False and "
         "[SULFURCOAT] =  False and [CHELATE] =  False",
         "FertClientDataSetIndexNPK"},
        {"[REGULATED] = False and [Company] =  'Generic' and [N] > 0 and [WATER] = 0 and "
         "[POLYCOAT] =  False and [SULFURCOAT] =  False and [CHELATE] =  False",
         "FertClientDataSetIndexN"},
        {"[REGULATED] = True and [Company] <> 'Generic' and [P] > 0 and [Water] > 0 and "
         "[POLYCOAT] =  True and [SULFURCOAT] =  False and [CHELATE] =  False",
         "FertClientDataSetIndexP"},
        {"", "FertClientDataSetIndexK"}};
    // Filtering is switched on once. The fourth pair's empty filter is what shows every row.
    fert.SetFiltered(true);
    std::size_t i = 0;
    for (auto _ : state) {
        // i cycles through the four filter and index pairs, each with its own index.
        const auto& [filter, index] = filters[i++ % filters.size()];
        fert.SetFilter(filter);
        fert.SetIndexName(index);
        fert.First();
        benchmark::DoNotOptimize(fert.RecordCount());
    }
    // The last filter applied depends on the iteration count modulo 4, so this count can differ
    // between runs.
    state.SetLabel(std::to_string(fert.RecordCount()) + " rows visible at the end");
}
BENCHMARK(BM_FertFilterChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
