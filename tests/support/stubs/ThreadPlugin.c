/* A C plug-in that calls the editor from a thread of its own while its Run waits for that thread,
 * then writes what those calls answered into the current document: "wątek:<answer of the call>
 * własny:<1 when the thread could open an editor object> błąd:<the thread's zolvi_last_error()>". */
#include "zolvi_abi.h"
#include "zolvi_automation.h"

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

typedef struct
{
    const char *progId;
    zolvi_editor *editor;
    int answer;
    int openedOwn;
    char error[256];
} ThreadCalls;

static void *callFromThread(void *arg)
{
    ThreadCalls *calls = arg;
    char *text = NULL;
    int32_t value = 0;
    calls->answer = zolvi_Current_GetText(calls->editor, &text, &value);
    snprintf(calls->error, sizeof calls->error, "%s", zolvi_last_error());
    free(text);
    zolvi_editor *own = zolvi_editor_open(calls->progId);
    calls->openedOwn = own != NULL;
    zolvi_editor_close(own);
    return NULL;
}

ZOLVI_EXPORT zolvi_bool Run(const char *progId)
{
    ThreadCalls calls = {progId, zolvi_editor_open(progId), 0, 0, ""};
    if (!calls.editor)
        return 0;
    pthread_t thread;
    int32_t answer = -1;
    if (pthread_create(&thread, NULL, callFromThread, &calls) == 0) {
        pthread_join(thread, NULL);
        char report[512];
        snprintf(report, sizeof report, "wątek:%d własny:%d błąd:%s", calls.answer, calls.openedOwn, calls.error);
        zolvi_Current_SetSelectedText(calls.editor, report, &answer);
    }
    zolvi_editor_close(calls.editor);
    return answer == 0;
}
