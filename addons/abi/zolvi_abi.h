/*
 * zolvi_abi.h - the interface between the editor and every library it loads:
 * plug-ins ("*.zpl" in "$Wtyczki/"), the user-dialog library (Data/dll/interface/uilib/)
 * and the files-dialog library (Data/dll/interface/fileslib/).
 *
 * Rules for library authors
 * -------------------------
 * Calling convention: the platform's C convention. Every export is declared with ZOLVI_EXPORT
 *   (extern "C", default visibility) and looked up by its exact name (case matters).
 * Strings: UTF-8, NUL-terminated. An "in" string belongs to the caller and is valid for the
 *   duration of the call only. An in-out string is a `char **` holding text allocated with
 *   malloc(); a callee that changes it calls free() on the old text and stores new malloc()'d
 *   text. The caller frees whatever the pointer holds after the call. Never store NULL.
 * Booleans: zolvi_bool, one byte; 0 is false, any other value true.
 * Integers: int32_t.
 * Lines of a list (files, choice items, names): each item followed by CR LF ("\r\n").
 *
 * Lifetime: the editor loads the library for each single call (dlopen RTLD_NOW|RTLD_LOCAL),
 *   looks up one export, calls it and closes the library again. Nothing survives between calls:
 *   keep state in files or in the editor. Calls nest (a plug-in may call back into the editor,
 *   which may load another library or the same one again); each call has its own handle.
 * A library built with Qt links with -Wl,-z,nodelete, keeps no global state, creates no
 *   QApplication (it runs inside the editor's process and uses the editor's), and deletes every
 *   window it created before it returns.
 * Owner window: a library that shows a window asks the editor through the automation client
 *   (libzolvi-automation.so) for Program_SpecialInteger("$", "application_handle"); the answer
 *   is the native id of the editor's main window (QWidget::find() turns it into the parent
 *   widget). A library talks to the editor only through the automation client: from C through
 *   zolvi_automation.h (every member of the interface, with C types), from C++ also through the
 *   class zolvi::automation::Edytor. Inside the editor's process both call the editor directly.
 *   Never open a bus connection of your own to the editor while it calls you: it serves the bus
 *   on the thread that is running your code, so it cannot answer until you return, and waits
 *   with you until the bus gives up (see zolvi_automation.h).
 * Threads: call the editor only from the thread it called you on. A call from a thread of your
 *   own answers an error at once (ZOLVI_ERROR; the C++ client throws) and does nothing.
 * Registrations: the editor copies every text a library passes it (a registered function's
 *   name, library and kind among them); nothing it keeps points into the library's memory.
 * Errors: an export may throw a C++ exception derived from std::exception; the editor copies
 *   its what() text before it closes the library and reports it. A crash (signal) inside a
 *   library cannot be caught: it ends the editor.
 */
#ifndef ZOLVI_ABI_H
#define ZOLVI_ABI_H

#include <stdint.h>

#ifdef __cplusplus
#define ZOLVI_EXTERN_C extern "C"
#else
#define ZOLVI_EXTERN_C
#endif
#define ZOLVI_EXPORT ZOLVI_EXTERN_C __attribute__((visibility("default")))

typedef uint8_t zolvi_bool;

/* The ProgID the editor passes to every plug-in export. */
#define ZOLVI_PROGID "Zolvi.Edytor"

/* Status of a registered function: set to ZOLVI_STATUS_PENDING before the call; the call
 * succeeded only when the function set it to exactly ZOLVI_STATUS_OK. */
#define ZOLVI_STATUS_PENDING 23
#define ZOLVI_STATUS_OK 1

/* ---- Plug-ins ----------------------------------------------------------------------------
 * Entry points Start, Stop, Run, Info (and any other export of this form that a script calls
 * through CallDLL):
 *     ZOLVI_EXPORT zolvi_bool Run(const char *progId);
 * Start runs once at the editor's start (register functions here), Stop once at a granted
 * close, Run from menus and toolbars (true when the plug-in did its work), Info on demand. */
typedef zolvi_bool (*zolvi_entry_fn)(const char *progId);

/* Registered functions (any export name; registered through the automation member
 * Plugins_RegisterFunction with the kind "string" or "integer"). The kind is kept: a function
 * registered as "string" is called only in the string form, "integer" only in the integer form.
 *     ZOLVI_EXPORT void GetPicture(const char *progId, const char *text, char **value, int32_t *status);
 * The editor reads the value back whatever the status. */
typedef void (*zolvi_string_function_fn)(const char *progId, const char *text, char **value,
                                         int32_t *status);
typedef void (*zolvi_integer_function_fn)(const char *progId, const char *text, int32_t *value,
                                          int32_t *status);

/* ---- User-dialog library -----------------------------------------------------------------
 * Every export returns a status: 0 or positive for success, negative for failure; after a
 * failure the editor calls UIGetLastErrorText (if exported) for the text it reports. The Boolean
 * answer comes in the last argument, read only after success: true when the user confirmed
 * (UIGetBoolean: true when the user chose the first button). In-out texts come back whatever
 * the answer; UIGetInteger writes the value directly. */
typedef int32_t (*zolvi_ui_show_text_fn)(const char *caption, const char *text);
/* UIGetLongText, UIGetText, UIGetFontName */
typedef int32_t (*zolvi_ui_get_text_fn)(const char *caption, char **text, zolvi_bool *result);
typedef int32_t (*zolvi_ui_get_integer_fn)(const char *caption, int32_t min, int32_t max,
                                           int32_t *value, zolvi_bool *result);
/* A question closed without either button (Escape, the window's close box) answers the status
 * ZOLVI_UI_CANCELLED with the result false: callers that know it leave things as they were, callers
 * that do not read it as the second button. A library that never answers it stays valid. */
#define ZOLVI_UI_CANCELLED 1
typedef int32_t (*zolvi_ui_get_boolean_fn)(const char *question, const char *button1,
                                           const char *button2, zolvi_bool *result);
/* values: the items, each followed by CR LF; CanBeOther non-zero lets the user type another item */
typedef int32_t (*zolvi_ui_get_choosed_value_fn)(const char *caption, int32_t canBeOther,
                                                 const char *values, char **value,
                                                 zolvi_bool *result);
/* names: the items, each followed by CR LF; flags: one character per item, '1' checked, '0' not;
 * SelectOne non-zero: at most one item checked */
typedef int32_t (*zolvi_ui_get_bool_tab_fn)(const char *caption, int32_t selectOne,
                                            const char *names, char **flags, zolvi_bool *result);
/* Text of the last failure; owned by the library, valid until its next call. */
typedef const char *(*zolvi_ui_get_last_error_text_fn)(void);

/* ---- Files-dialog library ----------------------------------------------------------------
 * basedir: starting folder (empty: the library chooses); filterType: line of the library's
 * filter list (-1 none), used when filter is empty; filter: masks each followed by ";"
 * ("*.scr;"); title: caption (empty keeps the library's own).
 * LoadFile: files receives the chosen full path, or with multiSelect every chosen path followed
 * by CR LF. SaveFile: defName proposes a name, defExt (with its dot) is appended to a typed name
 * without one; fname receives the full path. Both answer true when the user accepted. */
typedef zolvi_bool (*zolvi_load_file_fn)(const char *basedir, int32_t filterType,
                                         const char *filter, zolvi_bool multiSelect,
                                         const char *title, char **files);
typedef zolvi_bool (*zolvi_save_file_fn)(const char *basedir, int32_t filterType,
                                         const char *filter, const char *defName,
                                         const char *defExt, const char *title, char **fname);

#endif /* ZOLVI_ABI_H */
