// The window resources: each kind compiles into the executable's module and
// is found by id; a malformed file fails the compiler with its file and line.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "fw_menu.h"
#include "fw_resource.h"

// Each resource is looked up by kind and id, then decoded from its raw bytes. Counts and pointers
// are checked with ASSERT before they are indexed or followed, so a missing entry ends the test
// instead of crashing it.
TEST(WindowResources, EveryKindIsFoundByIdAndDecodes)
{
    // Shared by the lookups below. Each one that passes &nSize overwrites it, so a resource must
    // be decoded before the next lookup.
    UINT nSize = 0;
    // menu 300: two popups, the second with a nested one
    const void* pMenu = AfxFindResource("MENU", 300, &nSize);
    ASSERT_NE(nullptr, pMenu);
    CMenuResource menu;
    ASSERT_TRUE(menu.Decode(pMenu, nSize));
    ASSERT_EQ(2u, menu.GetCount());
    const AFX_MENU_RESOURCE_ITEM& file = menu.GetItems()[0];
    EXPECT_STREQ("文件(&F)", file.pszText);
    ASSERT_EQ(3u, file.nChildren);
    // The tab between caption and shortcut text is part of the stored string; the decoder does not
    // split it.
    EXPECT_STREQ("新建(&N)\tCtrl+N", file.pChildren[0].pszText);
    EXPECT_EQ(57600u, file.pChildren[0].nID);
    // Flags are compared as whole values, so an extra bit fails as well as a missing one.
    EXPECT_EQ((UINT)MF_SEPARATOR, file.pChildren[1].nFlags);
    EXPECT_EQ((UINT)MF_GRAYED, file.pChildren[2].nFlags);
    const AFX_MENU_RESOURCE_ITEM& view = menu.GetItems()[1];
    ASSERT_EQ(2u, view.nChildren);
    EXPECT_EQ((UINT)MF_CHECKED, view.pChildren[0].nFlags);
    // A popup holds its entries in pChildren and their number in nChildren, so deeper levels are
    // reached by chaining. Command 40001 sits inside the popup that is the second entry of the
    // second top-level popup.
    ASSERT_EQ(1u, view.pChildren[1].nChildren);
    EXPECT_EQ(40001u, view.pChildren[1].pChildren[0].nID);

    // toolbar 300: two buttons around a separator, with a 32 x 15 strip
    const void* pBar = AfxFindResource("TOOLBAR", 300, &nSize);
    ASSERT_NE(nullptr, pBar);
    CToolBarResource bar;
    ASSERT_TRUE(bar.Decode(pBar, nSize));
    EXPECT_EQ(16u, bar.Get().nWidth);
    EXPECT_EQ(15u, bar.Get().nHeight);
    // The separator is an item of its own, stored as 0, but takes no room in the image: two
    // buttons of 16 pixels fill the 32-pixel strip, while the item count is 3.
    ASSERT_EQ(3u, bar.Get().nItems);
    EXPECT_EQ(57600, bar.Get().pItems[0]);
    EXPECT_EQ(0, bar.Get().pItems[1]);
    EXPECT_EQ(57601, bar.Get().pItems[2]);
    ASSERT_NE(nullptr, bar.Get().pImage);
    // These are the first bytes of the PNG signature, so the resource carries the image in its
    // file format and not as decoded pixels.
    EXPECT_EQ(0, memcmp(bar.Get().pImage, "\x89PNG", 4));

    // accelerators 300
    const void* pAccel = AfxFindResource("ACCELERATOR", 300, &nSize);
    ASSERT_NE(nullptr, pAccel);
    AFX_ACCEL_RESOURCE keys[8];
    UINT nKeys = 0;
    // The 8 is the room in keys; nKeys receives the number of entries decoded, 3 here.
    ASSERT_TRUE(AfxDecodeAccelResource(pAccel, nSize, keys, 8, &nKeys));
    ASSERT_EQ(3u, nKeys);
    EXPECT_EQ('N', keys[0].key);
    // With FVIRTKEY set, key is a virtual-key code and not a character, so 'N' stands for the N
    // key.
    EXPECT_EQ(FVIRTKEY | FCONTROL, keys[0].fVirt);
    EXPECT_EQ(0x74, keys[1].key);  // VK_F5
    EXPECT_EQ(42515, keys[1].cmd);
    EXPECT_EQ(FVIRTKEY | FSHIFT | FALT, keys[2].fVirt);

    // icon 300 and cursor 301 with its hotspot
    AFX_IMAGE_RESOURCE_HEADER h;
    const BYTE* pImage = nullptr;
    UINT nImage = 0;
    const void* pIcon = AfxFindResource("ICON", 300, &nSize);
    // The decoder splits an icon or cursor into a header with size and hotspot and a pointer to
    // the image bytes with their length. The cursor below refills the same variables, so the
    // icon's checks must come first.
    ASSERT_TRUE(AfxDecodeImageResource(pIcon, nSize, &h, &pImage, &nImage));
    EXPECT_EQ(32, h.cx);
    EXPECT_EQ(32, h.cy);
    EXPECT_GT(nImage, 8u);
    const void* pCursor = AfxFindResource("CURSOR", 301, &nSize);
    ASSERT_TRUE(AfxDecodeImageResource(pCursor, nSize, &h, &pImage, &nImage));
    EXPECT_EQ(15, h.xHotSpot);
    EXPECT_EQ(14, h.yHotSpot);

    // absent ids and kinds
    EXPECT_EQ(nullptr, AfxFindResource("MENU", 299));
    // Id 300 exists as an icon, a menu and more, but not as a cursor. Finding nothing here shows
    // that kind and id are matched together.
    EXPECT_EQ(nullptr, AfxFindResource("CURSOR", 300));
}

// Covers the step after decoding: LoadMenu turns the resource into a CMenu whose items answer by
// position and by command id.
TEST(WindowResources, LoadedMenuKeepsTheTreeAndItsResourceId)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(300));
    EXPECT_EQ(300u, menu.FwGetResourceID());
    ASSERT_EQ(2u, menu.GetMenuItemCount());
    CString s;
    menu.GetMenuString(1, s, MF_BYPOSITION);
    EXPECT_STREQ("查看(&V)", s.GetString());
    // The second entry is a popup and has no command id of its own, which is answered with -1.
    EXPECT_EQ((UINT)-1, menu.GetMenuItemID(1));
    CMenu* pView = menu.GetSubMenu(1);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(59393u, pView->GetMenuItemID(0));
    // The search by command starts at the top menu and goes down: 59393 is an item of the second
    // popup, not of the menu bar itself.
    EXPECT_TRUE(menu.GetMenuState(59393, MF_BYCOMMAND) & MF_CHECKED);
    // by command, found through the nested popup
    EXPECT_TRUE(menu.EnableMenuItem(40001, MF_GRAYED) != (UINT)-1);
    // Reading the state back through the top menu shows that the change reached the item two
    // levels down.
    EXPECT_TRUE(menu.GetMenuState(40001, MF_BYCOMMAND) & MF_GRAYED);
    CMenu single;
    EXPECT_TRUE(single.LoadMenu(301));
    EXPECT_EQ(40002u, single.GetMenuItemID(0));
    CMenu none;
    EXPECT_FALSE(none.LoadMenu(299));
}

namespace {

struct QvrcRun {
    int nExitCode;
    QString strErrors;
};

// Compiles one file (name, text) in a fresh folder holding the test images.
QvrcRun CompileFolder(const char* pszFile, const QByteArray& text)
{
    QTemporaryDir dir;
    // QFile::copy creates no directories, so the target folder has to exist first.
    QDir().mkpath(dir.filePath(QStringLiteral("images")));
    for (const char* img : {"bar.png", "icon.png", "cursor.png"}) {
        QFile::copy(QStringLiteral(QV_SOURCE_DIR "/framework/ui/tests/resources/images/") + QString::fromUtf8(img),
                    dir.filePath(QStringLiteral("images/") + QString::fromUtf8(img)));
    }
    QFile f(dir.filePath(QString::fromUtf8(pszFile)));
    // The name may include a subfolder, as "bitmaps/glyphs.bmp" does, and opening a file for
    // writing does not create its parent.
    QDir().mkpath(QFileInfo(f).path());
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    QProcess p;
    p.start(QStringLiteral(QV_QVRC_PATH),
            {QStringLiteral("--module"), QStringLiteral("Probe"), QStringLiteral("--folder"), dir.path(),
             QStringLiteral("--out-cpp"), dir.filePath(QStringLiteral("Probe_resources.cpp")),
             QStringLiteral("--out-h"), dir.filePath(QStringLiteral("Probe_resources.h"))});
    p.waitForFinished(30000);
    // The temporary folder disappears on return, so only the exit code and the messages leave this
    // function.
    return QvrcRun{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(ResourceCompiler, AMalformedWindowResourceFailsWithItsFileAndLine)
{
    struct Case {
        const char* pszFile;
        QByteArray text;
        const char* pszReport;
    };
    const Case cases[] = {
        {"menus.txt", "menu 1\n  item \"a\" 5\n", "menus.txt:1: error: this menu or popup has no \"end\""},
        {"menus.txt", "menu 1\n  item \"a\" 0\nend\n", "menus.txt:2: error: a command id 0 is out of range"},
        {"menus.txt", "menu 1\n  itme \"a\" 5\nend\n", "menus.txt:2: error: unknown word \"itme\""},
        {"menus.txt", "menu 1\n  item \"open 5\nend\n", "menus.txt:2: error: the string is not closed"},
        {"menus.txt", "menu 1\n  popup \"p\"\n  end\nend\n", "menus.txt:2: error: a menu or popup needs at least one item"},
        {"menus.txt", "menu 7\n item \"a\" 1\nend\n\nmenu 7\n item \"b\" 2\nend\n", "menus.txt:5: error: MENU 7 is already defined"},
        {"toolbars.txt", "toolbar 1 16 15 \"images/bar.png\"\n  button 5\nend\n",
         "toolbars.txt:1: error: the image images/bar.png is 32 x 15; 1 buttons of 16 x 15 need 16 x 15"},
        {"toolbars.txt", "toolbar 1 16 15 \"images/none.png\"\n button 5\nend\n", "toolbars.txt:1: error: cannot open the image"},
        {"toolbars.txt", "toolbar 1 16\n", "toolbars.txt:2: error: expected the button height"},
        {"accelerators.txt", "accelerators 1\n  \"ab\" 5\nend\n", "accelerators.txt:2: error: a quoted key is one letter or digit"},
        {"accelerators.txt", "accelerators 1\n  F13 5\nend\n", "accelerators.txt:2: error: unknown key name \"F13\""},
        {"icons.txt", "icon 1 \"menus.txt\"\n", "icons.txt:1: error: cannot open the image"},
        {"icons.txt", "\n\nicon 70000 \"images/icon.png\"\n", "icons.txt:3: error: an id 70000 is out of range"},
        {"cursors.txt", "cursor 1 \"images/cursor.png\" 32 0\n", "cursors.txt:1: error: the hotspot (32, 0) lies outside"},
        {"cursors.txt", "cursor 1 \"images/cursor.png\"\n", "cursors.txt:2: error: expected the hotspot x"},
        {"bitmaps/glyphs.bmp", "BM", "glyphs.bmp: error: a bitmap file is named <id>.bmp or <id>-<words>.bmp"},
        {"bitmaps/207-sheet.bmp", "GIF89a", "207-sheet.bmp: error: not a Windows bitmap file"},
    };
    for (const Case& c : cases) {
        const QvrcRun r = CompileFolder(c.pszFile, c.text);
        EXPECT_EQ(1, r.nExitCode) << c.pszReport;
        EXPECT_TRUE(r.strErrors.contains(QString::fromUtf8(c.pszReport))) << r.strErrors.toStdString();
    }
    // and a well-formed folder compiles
    const QvrcRun ok = CompileFolder("menus.txt", "menu 1\n item \"a\" 1\nend\n");
    // A good file must give 0 through the same helper, which shows that the failures above come
    // from the texts and not from the way the folder is set up.
    EXPECT_EQ(0, ok.nExitCode) << ok.strErrors.toStdString();
}
