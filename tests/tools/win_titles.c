/* Prints the title of every visible top-level window, one a line: how the wine tests see the
   game's windows inside wine's virtual desktop, where they are no X windows of their own. */
#include <windows.h>
#include <stdio.h>

static BOOL CALLBACK printTitle(HWND window, LPARAM unused) {
    char title[256];
    (void)unused;
    if (IsWindowVisible(window) && GetWindowTextA(window, title, sizeof title) > 0) printf("%s\n", title);
    return TRUE;
}

int main(void) {
    EnumWindows(printTitle, 0);
    return 0;
}
