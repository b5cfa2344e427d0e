/*
 * Checks how settings.plist becomes an AppSettings: fitting values are taken over, while missing
 * or unfit ones give way to the default with a log line naming the key. The tests write a small
 * plist into their own content folder, where it is found ahead of the shipped file, and load()
 * reads it afresh on each call. A default-constructed AppSettings supplies the expected fallback
 * values.
 */
#include "app/AppSettings.h"

#include "mk_test/HeadlessTest.h"

#include <filesystem>

namespace {

class AppSettingsTest : public mk_test::HeadlessTest {
protected:
    // Leaves the test's folder as the only search path. Otherwise a file absent there would still
    // be found among the shipped content.
    void onlyOwnContent() { mk::FileUtils::getInstance().setSearchPaths({contentDir()}); }
    // Replaces the whole file. The entries go in as they are, so they must be well-formed XML, and
    // a key left out counts as missing.
    void writeSettings(const std::string& entries) {
        writeContent("settings.plist",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries +
                         "</dict></plist>");
    }
};

} // namespace

TEST_F(AppSettingsTest, TheShippedFileGivesTheDocumentedValues) {
    AppSettings settings = AppSettings::load();
    AppSettings defaults;
    // Matching the defaults could also be the result of a fallback; the check for no "settings:"
    // line below rules that out.
    EXPECT_EQ(settings.officialSiteUrl, defaults.officialSiteUrl);
    EXPECT_EQ(settings.infoPageUrl, "info.html");
    EXPECT_EQ(settings.campaignShortLink, defaults.campaignShortLink);
    EXPECT_EQ(settings.lineHost, defaults.lineHost);
    EXPECT_EQ(settings.textureBudgetMegabytes, 128);
    EXPECT_FALSE(logContains("settings:")) << "the shipped file has every key";
}

TEST_F(AppSettingsTest, ValuesComeFromTheFile) {
    writeSettings("<key>OfficialSiteUrl</key><string>https://site.test/</string>"
                  "<key>InfoPageUrl</key><string>https://info.test/news</string>"
                  "<key>CampaignShortLink</key><string>https://s.test/x</string>"
                  "<key>LineHost</key><string>https://line.test</string>");
    AppSettings settings = AppSettings::load();
    EXPECT_EQ(settings.officialSiteUrl, "https://site.test/");
    EXPECT_EQ(settings.infoPageAddress(), "https://info.test/news");
    EXPECT_EQ(settings.campaignShortLink, "https://s.test/x");
    // The host in the file has no path; linePrefix() adds "/R/msg/text/" to it.
    EXPECT_EQ(settings.linePrefix(), "https://line.test/R/msg/text/");
}

TEST_F(AppSettingsTest, BadOrMissingValuesFallBackToTheDefaultsWithALogLine) {
    // Three ways to have no usable value: an integer where text is expected, an empty text, and no
    // CampaignShortLink at all. LineHost is valid, and its closing slash must not appear twice in
    // the prefix.
    writeSettings("<key>OfficialSiteUrl</key><integer>3</integer>"
                  "<key>InfoPageUrl</key><string></string>"
                  "<key>LineHost</key><string>https://line.test/</string>");
    AppSettings settings = AppSettings::load();
    AppSettings defaults;
    EXPECT_EQ(settings.officialSiteUrl, defaults.officialSiteUrl);
    EXPECT_EQ(settings.infoPageUrl, defaults.infoPageUrl);
    EXPECT_EQ(settings.campaignShortLink, defaults.campaignShortLink);
    EXPECT_EQ(settings.linePrefix(), "https://line.test/R/msg/text/") << "no doubled slash";
    EXPECT_TRUE(logContains("settings: OfficialSiteUrl is not a text"));
    EXPECT_TRUE(logContains("settings: InfoPageUrl is not a text"));
    EXPECT_TRUE(logContains("settings: CampaignShortLink missing"));
}

TEST_F(AppSettingsTest, TheTextureBudgetIsAWholeNumberOfMegabytesWithinBounds) {
    // Both bounds, 16 and 1024, are accepted. A value outside them is not clamped to the nearer
    // bound: 15 gives 128, not 16. A number written as text and a fraction are refused by type.
    const std::pair<const char*, int> cases[] = {
        {"<integer>64</integer>", 64},  {"<integer>16</integer>", 16},    {"<integer>1024</integer>", 1024},
        {"<integer>15</integer>", 128}, {"<integer>4096</integer>", 128}, {"<integer>-5</integer>", 128},
        {"<string>64</string>", 128},   {"<real>64.5</real>", 128},
    };
    for (const auto& [value, megabytes] : cases) {
        SCOPED_TRACE(value);
        // The warning of a refused case would otherwise still be in the log when the next case is
        // checked.
        clearLog();
        writeSettings(std::string("<key>TextureBudgetMB</key>") + value);
        AppSettings settings = AppSettings::load();
        EXPECT_EQ(settings.textureBudgetMegabytes, megabytes);
        // Megabytes are counted in units of 2^20 bytes: 64 gives 67108864.
        EXPECT_EQ(settings.textureBudgetBytes(), std::size_t(megabytes) << 20);
        // Compares two truths: the line is logged exactly when the value fell back. This works
        // because no accepted case is itself 128.
        EXPECT_EQ(logContains("settings: TextureBudgetMB is not a whole number from 16 to 1024, using 128"),
                  megabytes == 128);
    }
}

TEST_F(AppSettingsTest, AnUnreadableOrMissingFileGivesTheDefaults) {
    onlyOwnContent();
    EXPECT_EQ(AppSettings::load().lineHost, AppSettings().lineHost);
    EXPECT_TRUE(logContains("settings: settings.plist not found"));
    // The plist breaks off after a key, so nothing in it is used and LineHost keeps its default.
    writeContent("settings.plist", "<plist><dict><key>LineHost</key>");
    EXPECT_EQ(AppSettings::load().lineHost, AppSettings().lineHost);
    EXPECT_TRUE(logContains("settings: settings.plist unreadable"));
}

TEST_F(AppSettingsTest, AContentPageBecomesAFileAddress) {
    onlyOwnContent();
    // The name has Japanese letters, a space and a '#', which cannot stand unescaped in a file
    // address; a bare '#' would start a fragment and cut the name short.
    std::string page = writeContent("pages/お知らせ #1.html", "<html></html>");
    writeSettings("<key>InfoPageUrl</key><string>pages/お知らせ #1.html</string>");
    std::string address = AppSettings::load().infoPageAddress();
    ASSERT_EQ(address.rfind("file:///", 0), 0u) << address;
    EXPECT_EQ(address.find(' '), std::string::npos);
    // " #1.html" becomes "%20%231.html": %20 for the space, %23 for the '#'.
    EXPECT_NE(address.find("%20%231.html"), std::string::npos) << address;
    EXPECT_TRUE(std::filesystem::path(page).is_absolute());

    writeSettings("<key>InfoPageUrl</key><string>gone.html</string>");
    // A page that cannot be found gives an empty address, not one that leads nowhere.
    EXPECT_EQ(AppSettings::load().infoPageAddress(), "");
    EXPECT_TRUE(logContains("settings: information page gone.html not found"));
}
