// Buttons of the kit's bars.

#include <gtest/gtest.h>

#include "bcgcb.h"

// A menu button keeps a copy of the menu it was given: destroying the
// original (as the frame does with a loaded menu) leaves the button's menu
// whole, and a copy of the button has a copy of its own.
TEST(KitMenuButton, OwnsItsCopyOfTheMenu)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 100, "A");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 101, "B");

    CBCGToolbarMenuButton button(0, menu.GetSafeHmenu(), -1, "文件(&F)");
    menu.DestroyMenu();
    ASSERT_TRUE(IsMenu(button.GetMenu()));
    EXPECT_EQ(3, GetMenuItemCount(button.GetMenu()));
    EXPECT_EQ(101u, GetMenuItemID(button.GetMenu(), 2));

    CBCGToolbarButton* pClone = button.Clone();
    auto* pMenuClone = dynamic_cast<CBCGToolbarMenuButton*>(pClone);
    ASSERT_NE(nullptr, pMenuClone);
    EXPECT_NE(button.GetMenu(), pMenuClone->GetMenu());
    EXPECT_STREQ("文件(&F)", pMenuClone->m_strText.GetString());
    HMENU hCloneMenu = pMenuClone->GetMenu();
    delete pClone;
    EXPECT_FALSE(IsMenu(hCloneMenu));
    EXPECT_TRUE(IsMenu(button.GetMenu()));
}
