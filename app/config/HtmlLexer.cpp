/*
 * Widens the editor component's HTML lexer so that keyword set 1, its list of known element and
 * attribute names, also holds the HTML5 elements, attributes and event handler attributes of
 * kHtml5Words, while every other set comes from the base lexer unchanged.
 */
#include "app/config/HtmlLexer.h"

#include <QByteArray>

namespace zolvi {

namespace {

// Elements and attributes of HTML5 (the public element and attribute index) that are not HTML 4's.
constexpr const char kHtml5Words[] =
    // elements
    "article aside audio bdi canvas data datalist details dialog embed figcaption figure footer header "
    "hgroup main mark math menu meter nav output picture progress rp rt ruby search section slot source "
    "summary svg template time track video wbr "
    // attributes
    "allow allowfullscreen as async autocapitalize autocomplete autofocus autoplay blocking color "
    "contenteditable controls crossorigin decoding default dirname download draggable enterkeyhint "
    "fetchpriority form formaction formenctype formmethod formnovalidate formtarget hidden high imagesizes "
    "imagesrcset inert inputmode integrity is itemid itemprop itemref itemscope itemtype kind list loading "
    "loop low max min minlength muted nomodule nonce novalidate open optimum pattern ping placeholder "
    "playsinline popover popovertarget popovertargetaction poster preload referrerpolicy required reversed "
    "role sandbox scrolling sizes spellcheck srcdoc srclang srcset step translate wrap "
    // event handler attributes
    "onabort onafterprint onauxclick onbeforeinput onbeforeprint onbeforeunload oncancel oncanplay "
    "oncanplaythrough onclose oncontextmenu oncopy oncuechange oncut ondrag ondragend ondragenter "
    "ondragleave ondragover ondragstart ondrop ondurationchange onemptied onended onerror onhashchange "
    "oninput oninvalid onlanguagechange onloadeddata onloadedmetadata onloadstart onmessage onmouseenter "
    "onmouseleave onoffline ononline onpagehide onpageshow onpaste onpause onplay onplaying onpopstate "
    "onprogress onratechange onresize onscroll onsecuritypolicyviolation onseeked onseeking onstalled "
    "onstorage onsuspend ontimeupdate ontoggle onvolumechange onwaiting onwheel";

} // namespace

// The editor component calls this with a set number and reads the returned blank-separated word
// list.
const char *THtmlLexer::keywords(int set) const
{
    // Set 1: the HTML elements and attributes.
    if (set != 1)
        return QsciLexerHTML::keywords(set);
    // The list is built once, on the first call for set 1, and kept in a function-local static so
    // the returned pointer stays valid after the call. The single blank keeps the base list's last
    // word apart from the first HTML5 word, and a word found in both lists simply appears twice.
    static const QByteArray words = QByteArray(QsciLexerHTML::keywords(1)) + ' ' + kHtml5Words;
    // Callers must not free or change this text, because the static array owns it.
    return words.constData();
}

} // namespace zolvi
