// SPDX-License-Identifier: Apache-2.0
#pragma once
// A data folder tree of its own for each test: $MIXTAL_HOME points at a fresh temporary folder
// whose "Community" folder links to one installed copy of the shipped catalogue (installed once
// and kept in the build tree), so that tests start quickly and never share settings or groups.

#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "workspace/FormulateForm.h"
#include "workspace/Program.h"
#include "workspace/UserDialogs.h"

namespace mixtal::testing {

class ScopedHome;

// Answers the workspace's questions as a test tells it to and records what was asked.
class FakeDialogs : public workspace::UserDialogs {
  public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool Confirm(const std::string& text) override {
        confirmations.push_back(text);
        return confirmAnswer;
    }
    workspace::UnsavedChoice AskToSave(const std::string& text) override {
        saveQuestions.push_back(text);
        return saveAnswer;
    }
    std::optional<std::string> InputQuery(const std::string& caption, const std::string& prompt,
                                          const std::string& value) override {
        queries.push_back({caption, prompt, value});
        if (inputAnswers.empty()) {
            return std::nullopt;
        }
        auto answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    bool OpenReadOnlyOrQuit(const std::string& text) override {
        dataInUse.push_back(text);
        return readOnlyAnswer;
    }

    struct Query {
        std::string caption;
        std::string prompt;
        std::string value;
    };
    std::vector<std::string> messages;
    std::vector<std::string> confirmations;
    std::vector<std::string> saveQuestions;
    std::vector<Query> queries;
    std::deque<std::optional<std::string>> inputAnswers;  // empty: the dialog is cancelled
    bool confirmAnswer = true;
    std::vector<std::string> dataInUse;  // the start's "open read-only or quit" questions
    bool readOnlyAnswer = true;
    workspace::UnsavedChoice saveAnswer = workspace::UnsavedChoice::Discard;
};

// The shipped data folder of the source tree.
std::filesystem::path SourceDataDir();

class TestHome {
  public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    const std::filesystem::path& Root() const;
    std::filesystem::path Shared() const;     // root/TarvSoftware/Mixtal
    std::filesystem::path Community() const;  // Shared()/Community
    std::filesystem::path Company() const;    // Shared()/Company
    std::filesystem::path Example() const;    // Shared()/Example

    // Writes a group file into the Company folder (CR LF line ends).
    void PutGroup(const std::string& name, const std::string& text) const;
    // Copies a shipped example group into the Company folder.
    void CopyExampleGroup(const std::string& name) const;
    // Installs the example tables and groups into the Example folder.
    void InstallExampleData() const;

    // Every regular file below the root (links into the catalogue cache left out).
    std::vector<std::filesystem::path> Files() const;

  private:
    std::unique_ptr<ScopedHome> home_;
};

// The program up to and including the window's start, over a TestHome.
class FormulateHarness {
  public:
    FormulateHarness() = default;
    ~FormulateHarness();

    TestHome& Home() { return home_; }
    workspace::Program& Program() { return *program_; }
    workspace::TFormulateForm& Form() { return *form_; }
    FakeDialogs& Dialogs() { return dialogs_; }
    lp::TMPS& Solver() { return program_->Solver(); }
    workspace::FormView& View() { return form_->View(); }

    // Starts the program (data modules) and creates the form; runs FormCreate. Again: a
    // restart over the same folders.
    void Launch();

  private:
    TestHome home_;
    FakeDialogs dialogs_;
    std::unique_ptr<workspace::Program> program_;
    std::unique_ptr<workspace::TFormulateForm> form_;
};

// A small model in the program's model file layout, for tests that need a model of a given
// shape. Coefficients and bounds are in model units, costs and prices per ton.
struct TestModel {
    struct Row {
        std::string code;
        std::string name;
        double lower = 0;
        double upper = std::numeric_limits<double>::infinity();
        bool lowerRequest = true;
        bool upperRequest = false;
        char type = 'G';
    };
    struct Material {
        std::string code;
        std::string name;
        std::vector<std::pair<std::string, double>> analysis;  // row code, fraction
        double cost = 0;
        double price = 0;
        double scale = 2000;
        double lower = 0;
        double upper = std::numeric_limits<double>::infinity();
    };
    std::string name = "TEST";
    double productLower = 1;
    double productUpper = 1;
    std::vector<Row> rows;
    std::vector<Material> materials;

    // N, P, K rows and urea, DAP, potash and a filler, in grade mode.
    static TestModel NPK();
    std::vector<std::string> Lines() const;
    std::string Text() const;
};

// Lines of a text file (CR LF or LF).
std::vector<std::string> ReadLines(const std::filesystem::path& file);

}  // namespace mixtal::testing
