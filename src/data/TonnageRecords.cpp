// SPDX-License-Identifier: Apache-2.0
#include "data/TonnageRecords.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "data/Schemas.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "data/TicketData.h"

namespace mixtal::data {

namespace {

using namespace std::chrono;

// A rounding hair below a figure still shows it: 9.9999999999 is 10.
constexpr double kRoundingHair = 1e-9;

// The largest QUANTITY its nine characters hold, in thousandths of a ton.
constexpr std::int64_t kLargestQuantity = 999'999'999;

// The secondary and micronutrient fields of a record with the ticket nutrient they hold.
struct NutrientField {
    const char* field;
    const char* nutrient;
};
// The secondary and micronutrient fields in the order the record writes them. N, P and K are
// handled apart, from the grade.
constexpr NutrientField kSecondaryFields[] = {
    {"CA", "CA"}, {"MG", "MG"}, {"S", "S"},   {"CL", "CL"}, {"B", "B"},
    {"CU", "CU"}, {"FE", "FE"}, {"MN", "MN"}, {"ZN", "ZN"}, {"MO", "MO"},
};

// A linear search by name; a name not in kTicketNutrients gives 0.
double Nutrient(const TicketAnalysis& analysis, std::string_view name) {
    for (std::size_t i = 0; i < kTicketNutrients.size(); ++i) {
        if (name == kTicketNutrients[i])
            return analysis[i];
    }
    return 0;
}

struct MonthSpan {
    unsigned first;
    unsigned months;
};

// The second character picks the block. For "Q3", ('3' - '1') * 3 + 1 = 7, so July for 3 months;
// "H2" gives July for 6 months. Any other code covers the whole year.
MonthSpan SpanOf(std::string_view code) {
    if (code.size() == 2 && code[0] == 'Q')
        return {static_cast<unsigned>(code[1] - '1') * 3 + 1, 3};
    if (code.size() == 2 && code[0] == 'H')
        return {static_cast<unsigned>(code[1] - '1') * 6 + 1, 6};
    return {1, 12};
}

// The record's fields in table order, found by name once.
class RecordLayout {
  public:
    // Names are keyed in lower case so lookups ignore case. Index uses map::at, so a name not in
    // the schema throws std::out_of_range.
    RecordLayout() : fields_(schemas::UFTRS().fields) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            index_[AsciiLower(fields_[i].name)] = i;
    }
    std::size_t Index(const std::string& name) const { return index_.at(AsciiLower(name)); }
    int Width(const std::string& name) const { return fields_[Index(name)].size; }
    const std::vector<FieldDef>& Fields() const { return fields_; }

  private:
    std::vector<FieldDef> fields_;
    std::map<std::string, std::size_t> index_;
};

using RecordValues = std::vector<std::string>;

struct StoreFirm {
    std::string name, address, city, state, zip, shipperID;
};

// The store is the firm row with FirmType 3 and FirmID equal to the store ID. Each field is a
// separate Lookup on that key.
StoreFirm FindStore(Table& firms, const std::string& storeID) {
    const std::vector<Value> key{Value(3), Value(storeID)};
    auto field = [&](const char* name) {
        return ValueToText(firms.Lookup("FirmType;FirmID", key, name));
    };
    return {field("FirmName"),    field("FirmAddress"), field("FirmCity"),
            field("FirmState"),   field("FirmZipCode"), field("FirmShipperID")};
}

// The county number (characters 3 to 5 of the county key) of each zip code asked for that the
// list holds.
std::map<std::string, std::string> CountiesOfZips(Table& zipCodes,
                                                  const std::set<std::string>& zips) {
    // One scan of the zip table, stopping once every zip asked for is found. A table without
    // either field gives an empty map, and callers then fall back to the customer's county.
    // emplace keeps the first row found for a zip. A key such as "01234" gives "234".
    std::map<std::string, std::string> counties;
    const int zipField = zipCodes.FieldIndex("ZIP");
    const int keyField = zipCodes.FieldIndex("CountyKey");
    if (zipField < 0 || keyField < 0)
        return counties;
    const int rows = zipCodes.RecordCount();
    for (int recNo = 1; recNo <= rows && counties.size() < zips.size(); ++recNo) {
        const std::string zip = ValueToText(zipCodes.ValueAt(recNo, zipField));
        if (zips.count(zip) == 0)
            continue;
        const std::string key = ValueToText(zipCodes.ValueAt(recNo, keyField));
        if (key.size() >= 5)
            counties.emplace(zip, key.substr(2, 3));
    }
    return counties;
}

// "10-20-10" as its three parts; nothing for a grade of another form.
std::optional<std::array<std::string, 3>> GradeParts(const std::string& grade) {
    // The first two parts end at a dash; the third takes the rest. So "10-20" fails, "10--10"
    // fails on its empty part, and "6-24-24-2" gives a third part of "24-2".
    std::array<std::string, 3> parts;
    std::size_t start = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::size_t dash = k + 1 < parts.size() ? grade.find('-', start) : grade.size();
        if (dash == std::string::npos)
            return std::nullopt;
        parts[k] = grade.substr(start, dash - start);
        if (parts[k].empty())
            return std::nullopt;
        start = dash + 1;
    }
    return parts;
}

// Each field's text is cut to its width. QUANTITY and any field not set stay empty, so tickets
// with equal fields give equal values and share one record. N, P and K come from the grade when it
// parses, otherwise from the analysis. USE is stored plus one, so use 0 becomes "1".
RecordValues RecordOf(const RecordLayout& layout, const Ticket& ticket, const StoreFirm& store,
                      const std::string& county, const TonnagePeriod& period) {
    const Sale& sale = ticket.Sold;
    RecordValues values(layout.Fields().size());
    auto set = [&](const std::string& field, std::string text) {
        values[layout.Index(field)] = CutToCharacters(text, layout.Width(field));
    };
    set("StoreID", ticket.Key.StoreID);
    set("ZIP", sale.Customer.Zip.substr(0, 5));
    set("GRADE", sale.Grade);
    set("SHIPPERID", store.shipperID);
    set("STATE", sale.Customer.State);
    set("FERTYEAR", std::to_string(period.Year));
    set("PERIOD", period.Code);
    set("FERTCODE", std::to_string(sale.FertCode));
    set("UNITS", "1");
    const auto grade = GradeParts(sale.Grade);
    const char* npk[] = {"N", "P", "K"};
    for (std::size_t k = 0; k < 3; ++k) {
        set(npk[k], grade ? (*grade)[k] : GuaranteeText(Nutrient(sale.Analysis, npk[k]), 3));
    }
    set("CONTAINER", std::to_string(sale.Container));
    set("USE", std::to_string(sale.Customer.Use + 1));
    set("PESTICIDE", "0");
    set("COUNTY", county);
    set("FIRMNAME", store.name);
    set("FIRMADDRESS", store.address);
    set("FIRMCITY", store.city);
    set("FIRMSTATE", store.state);
    set("FIRMZIPCODE", store.zip);
    set("CUSTOMMIX", ticket.Materials > 1 ? "1" : "0");
    // SECONDARY is "1" when any secondary guarantee text is not "0".
    bool secondary = false;
    for (const NutrientField& nutrient : kSecondaryFields) {
        const std::string text =
            GuaranteeText(Nutrient(sale.Analysis, nutrient.nutrient), layout.Width(nutrient.field));
        secondary = secondary || text != "0";
        set(nutrient.field, text);
    }
    set("SECONDARY", secondary ? "1" : "0");
    return values;
}

// Rounds to the nearest thousandth: 12.3456 tons gives 12346.
std::int64_t Thousandths(double tons) {
    return static_cast<std::int64_t>(std::llround(tons * 1000));
}

// All existing rows of that year and period are deleted, then the built rows are appended, in one
// batch. Next is called only for rows that are kept: the loop relies on Delete leaving the cursor
// on the following row.
void ReplacePeriodRecords(Table& records, const TonnagePeriod& period,
                          const std::map<RecordValues, std::int64_t>& built,
                          const RecordLayout& layout) {
    const std::string year = std::to_string(period.Year);
    TableBatch batch(records);
    records.First();
    while (!records.Eof()) {
        if (records.FieldByName("FERTYEAR").AsString() == year &&
            records.FieldByName("PERIOD").AsString() == period.Code) {
            records.Delete();
        } else {
            records.Next();
        }
    }
    const std::size_t quantity = layout.Index("QUANTITY");
    for (const auto& [values, thousandths] : built) {
        records.Append();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != quantity)
                records.FieldByName(layout.Fields()[i].name).SetString(values[i]);
        }
        // QUANTITY is written as whole thousandths of a ton.
        records.FieldByName("QUANTITY").SetString(std::to_string(thousandths));
        records.Post();
    }
    batch.Commit();
}

}  // namespace

// The first millisecond of the span's first month.
DateTime TonnagePeriod::From() const {
    const MonthSpan span = SpanOf(Code);
    return time_point_cast<milliseconds>(sys_days{year{Year} / month{span.first} / day{1}});
}

// One millisecond before the month after the span. For Q4 of 2023, 2023-10 plus 3 months is
// 2024-01, so the answer is 2023-12-31 23:59:59.999.
DateTime TonnagePeriod::To() const {
    const MonthSpan span = SpanOf(Code);
    const year_month end = year_month{year{Year}, month{span.first}} + months{span.months};
    return time_point_cast<milliseconds>(sys_days{end / day{1}}) - milliseconds{1};
}

// The code is matched ignoring case and stored with the known spelling.
std::optional<TonnagePeriod> MakeTonnagePeriod(int year, std::string_view code) {
    if (year < 1900 || year > 9999)
        return std::nullopt;
    for (std::string_view known : kTonnagePeriods) {
        if (EqualsNoCase(known, code))
            return TonnagePeriod{year, std::string(known)};
    }
    return std::nullopt;
}

// Zero, negative, NaN and infinite values give "0". Decimals are tried from width - 2 downward,
// truncating rather than rounding and then trimming trailing zeros. For 12.345 in width 4, "12.34"
// is too wide, so the answer is "12.3". When nothing fits, the field is filled with nines.
std::string GuaranteeText(double percent, int width) {
    if (!(percent > 0) || !std::isfinite(percent))
        return "0";
    for (int decimals = std::max(width - 2, 0); decimals >= 0; --decimals) {
        const double scale = std::pow(10.0, decimals);
        const double shown = std::floor(percent * scale + kRoundingHair) / scale;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, shown);
        std::string result = text;
        if (result.find('.') != std::string::npos) {
            result.erase(result.find_last_not_of('0') + 1);
            if (result.back() == '.')
                result.pop_back();
        }
        if (static_cast<int>(result.size()) <= width)
            return result;
    }
    return std::string(static_cast<std::size_t>(width), '9');
}

// Voided tickets are dropped. Each zip and store is looked up once, then tons are summed per
// identical record.
TonnageBuild BuildTonnageRecords(TicketData& tickets, Table& records, Table& zipCodes,
                                 Table& firms, const TonnagePeriod& period) {
    TicketFilter filter;
    filter.From = period.From();
    filter.To = period.To();
    std::vector<Ticket> sold = tickets.Headers(filter);
    std::erase_if(sold, [](const Ticket& ticket) { return ticket.Void.has_value(); });

    std::set<std::string> zips;
    std::map<std::string, StoreFirm> stores;
    for (const Ticket& ticket : sold) {
        zips.insert(ticket.Sold.Customer.Zip.substr(0, 5));
        if (!stores.count(ticket.Key.StoreID))
            stores.emplace(ticket.Key.StoreID, FindStore(firms, ticket.Key.StoreID));
    }
    const std::map<std::string, std::string> counties = CountiesOfZips(zipCodes, zips);

    const RecordLayout layout;
    TonnageBuild build;
    std::map<RecordValues, std::int64_t> built;
    for (const Ticket& ticket : sold) {
        // A zip the county table lacks falls back to the county kept on the ticket.
        const auto county = counties.find(ticket.Sold.Customer.Zip.substr(0, 5));
        std::int64_t& quantity = built[RecordOf(
            layout, ticket, stores.at(ticket.Key.StoreID),
            county != counties.end() ? county->second : ticket.Sold.Customer.County, period)];
        quantity += Thousandths(ticket.Sold.Tons);
        // This check runs before any record is written, so an overflow leaves the records table as
        // it was.
        if (quantity > kLargestQuantity) {
            throw StoreError(records.FileName().string(),
                             "the tons of one record of " + std::to_string(period.Year) + " " +
                                 period.Code + " pass the 999,999.999 a tonnage record holds");
        }
        ++build.Tickets;
    }
    ReplacePeriodRecords(records, period, built, layout);
    build.Records = static_cast<int>(built.size());
    for (const auto& entry : built)
        build.Tons += static_cast<double>(entry.second) / 1000;
    return build;
}

}  // namespace mixtal::data
