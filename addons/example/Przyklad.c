/*
 * Przyklad: an example plug-in written in C, with nothing but zolvi_abi.h and zolvi_automation.h.
 *
 * Start (at the editor's start) registers the integer function Przyklad_Litery, which answers the
 * number of letters of its text, and builds the toolbar "Przykład w C" with the button
 * "Wstaw powitanie"; the button runs this plug-in, whose Run inserts a greeting into the current
 * document (into a new one when none is open). Info shows what the plug-in offers.
 *
 * Build: cc -shared -fPIC -fvisibility=hidden Przyklad.c -o Przyklad.zpl -lzolvi-automation
 * and copy Przyklad.zpl into the editor's "Wtyczki" folder.
 */
#define _GNU_SOURCE
#include <dlfcn.h>

#include "zolvi_abi.h"
#include "zolvi_automation.h"

#define TOOLBAR "Przykład w C"
#define BUTTON "Wstaw powitanie"
#define FUNCTION "Przyklad_Litery"
#define GREETING "Witaj z wtyczki napisanej w C!"

/* The path of this library: the editor calls it again by path for the button and the function. */
static const char *own_path(void)
{
    static int anchor;
    Dl_info info;
    if (dladdr(&anchor, &info) && info.dli_fname)
        return info.dli_fname;
    return "";
}

ZOLVI_EXPORT zolvi_bool Start(const char *progId)
{
    zolvi_editor *editor = zolvi_editor_open(progId);
    const char *self = own_path();
    int32_t registered = -1, toolbar = -1, button = -1;
    if (!editor)
        return 0;
    zolvi_Plugins_RegisterFunction(editor, "integer", self, FUNCTION, "", &registered);
    /* -2: the toolbar is there already (a second start of this plug-in in the same run) */
    zolvi_Plugins_CreateToolbar(editor, TOOLBAR, "top", 1, 0, 0, 1, "", &toolbar);
    if (toolbar == 0)
        zolvi_Plugins_CreateButton(editor, TOOLBAR, BUTTON, "dll", self, "", "", "", &button);
    zolvi_editor_close(editor);
    return registered >= 0 && toolbar == 0 && button == 0;
}

ZOLVI_EXPORT zolvi_bool Stop(const char *progId)
{
    (void)progId;
    return 1;
}

ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    zolvi_editor *editor = zolvi_editor_open(progId);
    int32_t answer = -1;
    if (!editor)
        return 0;
    if (zolvi_Current_SetSelectedText(editor, GREETING, &answer) == ZOLVI_OK && answer == -1) {
        /* no current document: a new one takes the greeting */
        zolvi_MakeNewDoc(editor, 0, "nowy dokument");
        zolvi_Current_SetSelectedText(editor, GREETING, &answer);
    }
    zolvi_editor_close(editor);
    return answer == 0;
}

ZOLVI_EXPORT zolvi_bool Info(const char *progId)
{
    zolvi_editor *editor = zolvi_editor_open(progId);
    int rc;
    if (!editor)
        return 0;
    rc = zolvi_UI_ShowText(editor, "Przykład w C",
                           "Wtyczka napisana w C: pasek \"" TOOLBAR "\" z przyciskiem \"" BUTTON "\" wstawia "
                           "powitanie do dokumentu, a funkcja " FUNCTION " podaje liczbę liter tekstu.");
    zolvi_editor_close(editor);
    return rc == ZOLVI_OK;
}

/* The registered function: the number of letters (characters) of the UTF-8 text. */
ZOLVI_EXPORT void Przyklad_Litery(const char *progId, const char *text, int32_t *value, int32_t *status)
{
    int32_t letters = 0;
    const unsigned char *p;
    (void)progId;
    for (p = (const unsigned char *)text; p && *p; ++p) {
        if ((*p & 0xC0) != 0x80) /* not a continuation byte */
            ++letters;
    }
    *value = letters;
    *status = ZOLVI_STATUS_OK;
}
