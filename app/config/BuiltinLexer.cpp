/*
 * Implements a QsciLexer whose language, built-in lexer name, case sensitivity, keyword sets and
 * style descriptions all come from a Definition copied at construction. Two static factories fill
 * Definitions for VBScript and x86 assembler. The editor control asks keywords() per set number
 * and description() per style number. A number with no entry gives nullptr or an empty string, and
 * QScintilla takes these to mean no keywords and an unused style.
 */
#include "app/config/BuiltinLexer.h"

namespace zolvi {

TBuiltinLexer::TBuiltinLexer(const Definition &definition, QObject *parent)
    : QsciLexer(parent), m_def(definition)
{
}

const char *TBuiltinLexer::keywords(int set) const
{
    // The set numbers are 1-based as stored; asking for set 0, or for one above the last filled
    // set, finds nothing.
    auto it = m_def.keywords.constFind(set);
    // The pointer refers to the QByteArray inside m_def, so it stays usable while this lexer lives
    // and m_def is not changed.
    return it == m_def.keywords.constEnd() ? nullptr : it->constData();
}

QString TBuiltinLexer::description(int style) const
{
    // Styles without a description are not used by the lexer.
    return m_def.styles.value(style);
}

TBuiltinLexer::Definition TBuiltinLexer::vbscript()
{
    Definition d;
    d.language = "VBScript";
    d.lexerName = "vbscript";
    // With case sensitivity off, every word below is written in lower case.
    d.caseSensitive = false;
    // The built-in lexer compares lower-case words.
    d.keywords[1] =
        "and as byref byval call case class const dim do each else elseif empty end eqv erase error "
        "exit explicit false for function get goto if imp in is let loop mod new next not nothing null "
        "on option or preserve private property public randomize redim rem resume select set step stop "
        "sub then to true until wend while with xor";
    // The second set holds built-in function names, kept apart from the statement keywords of set
    // 1.
    d.keywords[2] =
        "abs array asc atn cbool cbyte ccur cdate cdbl chr cint clng cos createobject csng cstr date "
        "dateadd datediff datepart dateserial datevalue day eval exp filter fix formatcurrency "
        "formatdatetime formatnumber formatpercent getobject hex hour inputbox instr instrrev int "
        "isarray isdate isempty isnull isnumeric isobject join lbound lcase left len log ltrim mid "
        "minute month monthname msgbox now oct replace right rnd round rtrim second sgn sin space split "
        "sqr strcomp string strreverse tan time timer timeserial timevalue trim typename ubound ucase "
        "vartype weekday weekdayname year";
    // Styles 0 to 13 are described here; any higher number gets an empty description and is
    // treated as unused.
    d.styles = {{0, QStringLiteral("Default")},     {1, QStringLiteral("Comment")},
                {2, QStringLiteral("Number")},      {3, QStringLiteral("Keyword")},
                {4, QStringLiteral("String")},      {5, QStringLiteral("Preprocessor")},
                {6, QStringLiteral("Operator")},    {7, QStringLiteral("Identifier")},
                {8, QStringLiteral("Date")},        {9, QStringLiteral("Unclosed string")},
                {10, QStringLiteral("Keyword 2")},  {11, QStringLiteral("Keyword 3")},
                {12, QStringLiteral("Keyword 4")},  {13, QStringLiteral("Constant")}};
    return d;
}

TBuiltinLexer::Definition TBuiltinLexer::x86asm()
{
    Definition d;
    d.language = "x86 Assembly";
    d.lexerName = "asm";
    // As with VBScript, the keyword lists are lower case because matching ignores case.
    d.caseSensitive = false;
    // Assembler uses four keyword sets where VBScript uses two.
    d.keywords[1] =
        "aaa aad aam aas adc add and call cbw clc cld cli cmc cmp cmps cmpsb cmpsw cmpsd cwd cwde cdq "
        "daa das dec div enter hlt idiv imul in inc int into iret ja jae jb jbe jc jcxz jecxz je jg jge "
        "jl jle jmp jna jnae jnb jnbe jnc jne jng jnge jnl jnle jno jnp jns jnz jo jp jpe jpo js jz lahf "
        "lds lea leave les lods lodsb lodsw lodsd loop loope loopne loopnz loopz mov movs movsb movsw "
        "movsd movsx movzx mul neg nop not or out pop popa popad popf popfd push pusha pushad pushf "
        "pushfd rcl rcr rep repe repne repnz repz ret retf rol ror sahf sal sar sbb scas scasb scasw "
        "scasd setc setz shl shr stc std sti stos stosb stosw stosd sub test xchg xlat xor bt btc btr "
        "bts bsf bsr bswap cmpxchg cpuid xadd syscall";
    d.keywords[2] =
        "f2xm1 fabs fadd faddp fchs fcom fcomp fcompp fcos fdiv fdivp fdivr fdivrp fild fist fistp fld "
        "fld1 fldz fmul fmulp fninit fnop fpatan fprem fptan frndint fscale fsin fsincos fsqrt fst fstp "
        "fsub fsubp fsubr fsubrp ftst fwait fxch fyl2x";
    // The register set mixes 8-, 16-, 32- and 64-bit names in one list.
    d.keywords[3] =
        "ah al ax bh bl bp bx ch cl cs cx dh di dl ds dx eax ebp ebx ecx edi edx es esi esp fs gs si sp "
        "ss st rax rbx rcx rdx rsi rdi rbp rsp r8 r9 r10 r11 r12 r13 r14 r15";
    // The fourth set holds assembler directives and operand words such as ptr and offset.
    d.keywords[4] =
        "align assume byte db dd dq dt dw dword end endm endp ends equ extern extrn global include "
        "label local macro model near far offset org proc ptr public qword section segment struc "
        "times tword word";
    // Fifteen styles, 0 to 14, one more than VBScript; style 14 exists only in this definition.
    d.styles = {{0, QStringLiteral("Default")},           {1, QStringLiteral("Comment")},
                {2, QStringLiteral("Number")},            {3, QStringLiteral("String")},
                {4, QStringLiteral("Operator")},          {5, QStringLiteral("Identifier")},
                {6, QStringLiteral("CPU instruction")},   {7, QStringLiteral("FPU instruction")},
                {8, QStringLiteral("Register")},          {9, QStringLiteral("Directive")},
                {10, QStringLiteral("Directive operand")}, {11, QStringLiteral("Block comment")},
                {12, QStringLiteral("Character")},        {13, QStringLiteral("Unclosed string")},
                {14, QStringLiteral("Extended instruction")}};
    return d;
}

} // namespace zolvi
