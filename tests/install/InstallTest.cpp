/*
 * Checks the Debian package from its unpacked tree and its Depends field, then runs the installed
 * program. The package tests look up which package on this machine owns a font or library and
 * require that name among the dependencies, so they need dpkg and those packages installed here.
 * The run tests start the program headless from unrelated folders and read its output, trace and
 * saves. The unpacked tree and the build's package folder must exist beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Texture.h"
#include "install/InstalledTree.h"

using namespace installed;

namespace {

// Single quotes keep spaces and shell characters literal; the path itself must not contain a
// single quote.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The package's Depends field, as package names.
std::set<std::string> dependencies() {
    // Takes the first entry in whatever order the folder gives, so the folder must hold the
    // package file and nothing else.
    const fs::path deb = *fs::directory_iterator(fs::path(GYRO_BUILD_DIR) / "package");
    const Result r = shell("dpkg-deb -f " + quoted(deb) + " Depends");
    EXPECT_EQ(r.status, 0);
    std::set<std::string> names;
    std::string field = r.out;
    // Alternatives become entries of their own, so a package counts as a dependency even when it
    // is just one side of an "a | b".
    std::replace(field.begin(), field.end(), '|', ',');
    // For "libc6 (>= 2.34), libcurl4 | libfoo" this yields libc6, libcurl4 and libfoo: each item
    // loses its leading blanks, then everything from the first space, bracket or newline. An item
    // of blanks alone becomes empty and is skipped.
    for (size_t start = 0; start < field.size();) {
        size_t end = std::min(field.find(',', start), field.size());
        std::string item = field.substr(start, end - start);
        item.erase(0, item.find_first_not_of(" \n"));
        item = item.substr(0, item.find_first_of(" (\n"));
        if (!item.empty()) names.insert(item);
        start = end + 1;
    }
    return names;
}

// The Debian package that installed `file` on this machine, or empty.
std::string owner(const fs::path& file) {
    const Result r = shell("dpkg -S " + quoted(file) + " 2>/dev/null");
    if (r.status != 0) return {};
    // The answer starts "libcurl4:amd64: /usr/..." or "name: /path"; cutting at the first colon
    // drops the architecture in both forms.
    std::string name = r.out.substr(0, r.out.find(':'));
    return name;
}

TEST(Package, HoldsTheGameWhereDebiansGamesGo) {
    const fs::perms exec = fs::status(program()).permissions() & fs::perms::owner_exec;
    EXPECT_NE(exec, fs::perms::none) << program();
    const char* files[] = {"applications/com.gyrolane.game.desktop", "metainfo/com.gyrolane.game.metainfo.xml",
                           "man/man6/gyrolane.6.gz", "gyrolane/Musics/00_calm_orbit.wav",
                           "gyrolane/Sounds/00_click_tap.wav", "gyrolane/Sounds/06_out_of_time.wav",
                           "gyrolane/fonts/Comfortaa-Bold.ttf"};
    for (const char* f : files) EXPECT_TRUE(fs::is_regular_file(share() / f)) << f;
    EXPECT_EQ(std::distance(fs::directory_iterator(share() / "gyrolane/Sounds"), fs::directory_iterator()), 7);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        // Loading the image proves that it decodes and that its pixels match the folder's name,
        // which a plain existence check would miss.
        auto icon = engine::Texture::load((share() / "icons/hicolor" / name / "apps/gyrolane.png").string());
        ASSERT_TRUE(icon) << name;
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
    }
}

TEST(Package, ItsFontsAreTheFontPackagesItDependsOn) {
    const std::set<std::string> depends = dependencies();
    int fonts = 0;
    for (const auto& entry : fs::directory_iterator(share() / "gyrolane/fonts")) {
        ++fonts;
        // symlink_status looks at the link itself, where a plain status would follow it and report
        // a regular file.
        ASSERT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path() << " is a copy of a packaged font";
        const fs::path target = fs::read_symlink(entry.path());
        // The link's target is looked up on this machine, not inside the unpacked tree.
        EXPECT_TRUE(fs::is_regular_file(target)) << target;
        const std::string package = owner(target);
        EXPECT_TRUE(depends.count(package)) << entry.path().filename() << " comes from " << package;
    }
    // Keeps an empty folder from passing because the loop never ran.
    EXPECT_GE(fonts, 2);
}

TEST(Package, DependsOnThePackageOfEveryLibraryTheProgramLoads) {
    const std::set<std::string> depends = dependencies();
    for (const char* family : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0", "libbox2d2", "libcurl4"})
        EXPECT_TRUE(depends.count(family)) << family;
    // The libraries the program itself names (not those they load in turn), where ldd finds them.
    const Result needed = shell("readelf -d " + quoted(program()) + " | sed -n 's/.*(NEEDED).*\\[\\(.*\\)\\]/\\1/p'");
    const Result ldd = shell("ldd " + quoted(program()));
    ASSERT_EQ(ldd.status, 0);
    int libraries = 0;
    for (const std::string& soname : lines(needed.out)) {
        // Requiring a path after the arrow makes a library that ldd reports as "not found" stop
        // the test here.
        const auto at = ldd.out.find(soname + " => /");
        ASSERT_NE(at, std::string::npos) << soname;
        // Skips the name and the four characters of " => ": libcurl.so.4 has 12, so the path
        // starts 16 past the match and runs up to the " (" before the address.
        const size_t from = at + soname.size() + 4;
        const fs::path library = ldd.out.substr(from, ldd.out.find(" (", from) - from);
        ++libraries;
        // usrmerge: a library found under /lib is owned as /usr/lib, or the other way round.
        std::string package = owner(library);
        // relative_path drops the leading slash; joined with an absolute path, "/usr" would be
        // discarded.
        if (package.empty()) package = owner(fs::path("/usr") / library.relative_path());
        if (package.empty()) package = owner(fs::canonical(library));
        EXPECT_TRUE(depends.count(package)) << library << " from " << package;
    }
    EXPECT_GE(libraries, 5);
}

TEST(Package, TheDesktopEntryAndMetainfoPassTheirValidators) {
    const fs::path entry = share() / "applications/com.gyrolane.game.desktop";
    const Result desktop = shell("desktop-file-validate " + quoted(entry) + " 2>&1");
    EXPECT_EQ(desktop.status, 0) << desktop.out;
    // Warnings can come with exit status 0, so the merged output has to be empty too.
    EXPECT_EQ(desktop.out, "");
    // Without network access the result doesn't hinge on whether linked pages can be reached.
    const Result appstream = shell("appstreamcli validate --no-net " + quoted(share() / "metainfo/com.gyrolane.game.metainfo.xml") + " 2>&1");
    EXPECT_EQ(appstream.status, 0) << appstream.out;
    const std::string text = readText(entry);
    // The newlines on both sides pin the whole line, so a longer key or value doesn't match.
    EXPECT_TRUE(contains(text, "\nExec=/usr/games/gyrolane\n")) << text;
    EXPECT_TRUE(contains(text, "\nIcon=gyrolane\n")) << text;
}

TEST(Package, TheManualPageListsEveryOptionOfTheHelp) {
    const Result help = shell(quoted(program()) + " --help");
    ASSERT_EQ(help.status, 0);
    const Result man = shell("zcat " + quoted(share() / "man/man6/gyrolane.6.gz"));
    ASSERT_EQ(man.status, 0);
    EXPECT_EQ(man.out.rfind(".TH GYROLANE 6", 0), 0u);
    int options = 0;
    for (const std::string& line : lines(help.out)) {
        if (line.rfind("  --", 0) != 0) continue;
        // In "  --data-dir DIR" the next space is at 12, so 10 characters from 2 give
        // "--data-dir".
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        std::string troffName;
        // The manual writes each hyphen as \-, so the name is escaped the same way before the
        // search.
        for (char c : name) troffName += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_TRUE(contains(man.out, ".B " + troffName)) << name;
        ++options;
    }
    EXPECT_GE(options, 10);
}

// Started from a folder of its own, far from the build: the installed assets are the ones used,
// and the first run leaves the game's two saves.
TEST(Installed, TheUnpackedProgramRunsFromAnyFolderOnItsOwnAssets) {
    Folder here("elsewhere");
    // The data and trace paths are relative, so they land in the test's own folder after the cd.
    const Result run = shell("cd " + quoted(here.path()) + " && " + quoted(program()) +
                             " --headless --dt 0.0166667 --frames 150 --data-dir data --trace trace.txt 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(contains(run.out, "Assets: " + (tree() / "usr/share/gyrolane").string() + "/\n")) << run.out;
    const std::string trace = readText(here / "trace.txt");
    EXPECT_TRUE(contains(trace, "0 screen Splash\n"));
    EXPECT_TRUE(contains(trace, " sound 00_calm_orbit\n"));
    EXPECT_TRUE(contains(trace, " screen SubMain\n"));
    EXPECT_EQ(readBytes(here / "data/profiles.dat").size(), 182u);
    EXPECT_EQ(readBytes(here / "data/sound.dat"), (std::vector<uint8_t>{1, 1}));
}

TEST(Installed, CmakeInstallsToAnyPrefixAndTheProgramFindsItsAssetsThere) {
    Folder prefix("prefix");
    const Result install = shell("cmake --install " + quoted(GYRO_BUILD_DIR) + " --prefix " + quoted(prefix.path()) + " 2>&1");
    ASSERT_EQ(install.status, 0) << install.out;
    // GYRO_INSTALL_BINDIR has to be relative, as joining an absolute path would replace the
    // prefix.
    const fs::path installed = prefix / GYRO_INSTALL_BINDIR / "gyrolane";
    ASSERT_TRUE(fs::is_regular_file(installed));
    EXPECT_TRUE(contains(readText(prefix / "share/applications/com.gyrolane.game.desktop"), "\nExec=" + installed.string() + "\n"));
    // Two frames are enough, since only the exit status and the assets line are checked.
    const Result run = shell("cd / && " + quoted(installed) + " --headless --frames 2 --data-dir " + quoted(prefix / "data") + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(contains(run.out, "Assets: " + (prefix / "share/gyrolane").string() + "/\n")) << run.out;
}

}  // namespace
