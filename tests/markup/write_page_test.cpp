/*
 * Runs the page-writing tool as a separate process on a template file and checks its exit status
 * and the file it leaves. The fixture gives each test a temporary folder, and write puts the
 * template there, starts the tool through the shell and returns its status. The tool's path and
 * the real template's path come in as macros from the build.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty text.
std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WritePageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("porukano-write-page-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The tool's exit status on the template given, written to out.
    int write(const std::string& pageTemplate, const fs::path& out)
    {
        const fs::path in = folder_ / "template.html";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the tool opens the file.
        std::ofstream(in, std::ios::binary) << pageTemplate;
        // Single quotes keep spaces in the paths from splitting the arguments; the paths
        // themselves must contain no single quote.
        const std::string command = std::string("'") + PORUKANO_WRITE_PAGE + "' '" + in.string() + "' '" + out.string() + "'";
        const int status = std::system(command.c_str());
        // A tool ended by a signal has no exit status and gives -1, which matches neither 0 nor 1
        // in the tests.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path folder_;
};

TEST_F(WritePageTest, WritesTheFormTitleAndLinesIntoThePagesTemplate)
{
    const fs::path out = folder_ / "index.html";
    ASSERT_EQ(write(read(PORUKANO_PAGE_TEMPLATE), out), 0);
    const std::string page = read(out);
    // The window's caption, as the program sets it.
    EXPECT_NE(page.find("<title>hoshizu8ギャラリー　ポルカノ　</title>"), std::string::npos);
    EXPECT_NE(page.find("<div id=\"Form1\" role=\"application\" data-loading"), std::string::npos);
    EXPECT_NE(page.find("data-control=\"Picture1(15)\""), std::string::npos);
    EXPECT_NE(page.find("--shadow: rgb(118, 118, 118)"), std::string::npos);
    EXPECT_NE(page.find("min-width: 520px"), std::string::npos);
    // A mark still in the page would mean it was not replaced.
    EXPECT_EQ(page.find("@FORM@"), std::string::npos);
    EXPECT_EQ(page.find("@TITLE@"), std::string::npos);
}

TEST_F(WritePageTest, RefusesATemplateWithoutEachMarkOnce)
{
    const std::string whole = "<title>@TITLE@</title>@FORM_WIDTH@ @LIGHT_LINES@ @DARK_COLOURS@ @FORM@";
    // The first template lacks the form's mark and the second has it twice.
    const std::string cases[] = {"<title>@TITLE@</title>@FORM_WIDTH@ @LIGHT_LINES@ @DARK_COLOURS@", whole + " @FORM@"};
    for (const std::string& pageTemplate : cases) {
        const fs::path out = folder_ / "refused.html";
        EXPECT_EQ(write(pageTemplate, out), 1) << pageTemplate;
        EXPECT_FALSE(fs::exists(out)) << pageTemplate;
    }
    // The same template with each mark once is accepted, so the refusals above come from the
    // number of marks and not from something else in the text.
    EXPECT_EQ(write(whole, folder_ / "whole.html"), 0);
}

}  // namespace
