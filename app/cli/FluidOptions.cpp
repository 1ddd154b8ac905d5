// SPDX-License-Identifier: Apache-2.0
#include "cli/FluidOptions.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/CliError.h"
#include "cli/CommandLine.h"
#include "lp/NumberText.h"
#include "workspace/FluidRequest.h"

namespace mixtal::cli {

namespace {

int ParseMaterialSystem(const std::string& text) {
    // Blanks at either end are dropped and case is ignored, so " 55% poly uan " matches. A system
    // also matches by its index as decimal text: "3" matches but "03" does not.
    const std::string wanted = lp::UpperCase(lp::Trim(text));
    for (int system = 0; system < static_cast<int>(saltout::kMaterialSystemNames.size());
         ++system) {
        if (lp::UpperCase(std::string(saltout::kMaterialSystemNames[system])) == wanted ||
            std::to_string(system) == wanted) {
            // A system matched by name or number but without a salt-out model leaves the loop and
            // is refused with the same message as an unknown one.
            if (!saltout::HasModel(system)) {
                break;
            }
            return system;
        }
    }
    throw CliError("--material-system '" + text +
                   "': expected a system with a salt-out model, 2 to 6 or its name (No Poly UAN, "
                   "55% Poly UAN, 70% Poly UAN, No Poly Urea, 55% Poly Urea)");
}

void WriteGrade(JsonWriter& json, const saltout::Grade& grade) {
    json.BeginArray();
    json.Number(grade.N);
    json.Number(grade.P);
    json.Number(grade.K);
    json.EndArray();
}

}  // namespace

void AddFluidOptions(CLI::App& parser, FluidOptions& options) {
    CLI::Option_group* group = parser.add_option_group(
        "Fluid grades", "The salt-out temperature of a fluid grade request (grade mode).");
    // LastCounts makes a repeated option keep its last value. The callbacks store into options by
    // reference, so options must outlive the parse.
    LastCounts(
        group
            ->add_option("--design-temp",
                         "Rate the grade request (the N, P and K lower bounds) at this design "
                         "temperature in degrees F: the temperature at which the grade salts out, "
                         "and whether it stays in solution.")
            ->each([&options](const std::string& value) {
                // This runs while CLI11 parses, so a temperature that is not a number ends
                // ParseCommand with status 2. Its type name F appears in the help and in the
                // "needs a value" message.
                const std::optional<double> degrees = CommandLineNumber(value);
                if (!degrees) {
                    throw CliError("--design-temp '" + value +
                                   "' is not a temperature in degrees F");
                }
                options.designTemperature = *degrees;
            })
            ->type_name("F"));
    LastCounts(group
                   ->add_option(
                       "--material-system",
                       "The material system of the fluid, by number (2 to 6) or name: No Poly UAN, "
                       "55% Poly UAN (the default), 70% Poly UAN, No Poly Urea, 55% Poly Urea. "
                       "Needs --design-temp.")
                   ->each([&options](const std::string& value) {
                       // The name or number is resolved as soon as it is parsed, so a bad system
                       // is bad input before the command runs.
                       options.materialSystem = ParseMaterialSystem(value);
                   })
                   ->type_name("S"));
    // The flag only sets cap. Whether --design-temp came with it is checked afterwards by
    // CheckFluidOptions, since the options may come in any order.
    group->add_flag_callback(
        "--cap-salt-out", [&options] { options.cap = true; },
        "When the grade salts out above the design temperature, ask instead for the strongest "
        "grade of the same ratio that stays in solution. Needs --design-temp.");
}

void CheckFluidOptions(const FluidOptions& options) {
    // A material system other than the default counts as given. Either it or the cap, without a
    // temperature, is refused.
    if (!options.designTemperature &&
        (options.cap || options.materialSystem != saltout::k55PolyUAN)) {
        throw CliError("--cap-salt-out and --material-system need --design-temp F");
    }
}

std::optional<FluidResult> ApplyFluidOptions(lp::TFUS& model, const FluidOptions& options) {
    // Without a design temperature the model is left untouched and nothing is reported.
    if (!options.designTemperature) {
        return std::nullopt;
    }
    const std::optional<saltout::DesignCheck> check =
        workspace::CheckGradeRequest(model, options.materialSystem, *options.designTemperature);
    // An empty check means the model has no grade request to rate, and that is bad input rather
    // than a failed solve.
    if (!check) {
        throw CliError(
            "--design-temp rates a grade request: the model must be in grade mode (--grade) and "
            "have an N, P or K restriction");
    }
    // The check rates the grade as asked, before any cap, so the result still describes the
    // original request. capped is true only when CapGradeRequest returned a value.
    FluidResult result{*check, false};
    if (options.cap) {
        result.capped =
            workspace::CapGradeRequest(model, options.materialSystem, *options.designTemperature)
                .has_value();
    }
    return result;
}

void WriteSaltOutField(JsonWriter& json, const FluidResult& result) {
    const saltout::DesignCheck& check = result.check;
    json.Key("salt_out");
    json.BeginObject();
    json.Key("grade");
    WriteGrade(json, check.grade);
    json.Key("material_system");
    json.String(saltout::kMaterialSystemNames[check.materialSystem]);
    json.Key("design_temperature");
    json.Number(check.designTemperature);
    json.Key("temperature");
    // An absent salt-out temperature is written as null, as is an absent strongest grade, so every
    // key of the object is written each time.
    if (check.saltOut.degreesF) {
        json.Number(*check.saltOut.degreesF);
    } else {
        json.Null();
    }
    json.Key("flagged");
    json.Boolean(check.flagged);
    json.Key("strongest");
    if (check.strongest) {
        WriteGrade(json, *check.strongest);
    } else {
        json.Null();
    }
    json.Key("capped");
    json.Boolean(result.capped);
    json.Key("text");
    // The text is worded with the en-US settings, whatever regional settings the documents follow,
    // so the JSON reads the same on every machine.
    json.String(saltout::DesignCheckText(check, documents::EnUsRegionalSettings()));
    json.EndObject();
}

void PrintSaltOut(std::ostream& out, const FluidResult& result) {
    out << "Salt-out: " << saltout::DesignCheckText(result.check, documents::EnUsRegionalSettings())
        << "\n";
    // When capped, the new request shown is the check's strongest grade, worded with the en-US
    // settings like the rating above.
    if (result.capped) {
        out << "Grade request capped to "
            << saltout::GradeText(*result.check.strongest, documents::EnUsRegionalSettings())
            << "\n";
    }
}

}  // namespace mixtal::cli
