#!/usr/bin/env python3
"""Generates the member table, the typed client and the D-Bus introspection from IEdytor.def.

usage: gen_iedytor.py IEdytor.def OUTDIR
"""
import sys
from pathlib import Path

TYPES = {"I4": ("i", "int32_t", "Type::I4"), "BSTR": ("s", "QString", "Type::BSTR"), "R8": ("d", "double", "Type::R8")}
DIRS = {"in": "Dir::In", "inout": "Dir::InOut", "retval": "Dir::RetVal"}
KINDS = {"method": "Kind::Method", "get": "Kind::Get", "put": "Kind::Put"}
MAX_PARAMS = 8


def fail(line_no, text):
    sys.exit(f"IEdytor.def:{line_no}: {text}")


def read_table(path):
    rows = []
    for no, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        cols = line.split()
        if len(cols) < 4:
            fail(no, "expected: position name kind dispid parameters...")
        pos, name, kind, dispid = int(cols[0]), cols[1], cols[2], int(cols[3], 16)
        if kind not in KINDS:
            fail(no, f"unknown kind {kind}")
        params = []
        for p in cols[4:]:
            parts = p.split(":")
            if len(parts) != 3 or parts[1] not in TYPES or parts[2] not in DIRS:
                fail(no, f"bad parameter {p}")
            params.append(tuple(parts))
        if any(d == "retval" for _, _, d in params[:-1]):
            fail(no, "the retval must be the last parameter")
        if len(params) > MAX_PARAMS:
            fail(no, "too many parameters")
        if rows and pos != rows[-1]["pos"] + 1:
            fail(no, f"position {pos} does not follow {rows[-1]['pos']}")
        dbus = ("put_" + name) if kind == "put" else name
        ins = "".join(TYPES[t][0] for _, t, d in params if d in ("in", "inout"))
        outs = "".join(TYPES[t][0] for _, t, d in params if d == "inout")
        outs += "".join(TYPES[t][0] for _, t, d in params if d == "retval")
        rows.append(dict(pos=pos, name=name, kind=kind, dispid=dispid, params=params, dbus=dbus, ins=ins, outs=outs))
    return rows


def table_inc(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit."]
    for r in rows:
        ps = ", ".join(f'{{"{n}", {TYPES[t][2]}, {DIRS[d]}}}' for n, t, d in r["params"])
        out.append(f'{{{r["pos"]}, "{r["name"]}", {KINDS[r["kind"]]}, 0x{r["dispid"]:02X}, "{r["dbus"]}", '
                   f'"{r["ins"]}", "{r["outs"]}", {len(r["params"])}, {{{ps}}}}},')
    return "\n".join(out) + "\n"


def cpp_param(n, t, d):
    ctype = TYPES[t][1]
    if d == "inout":
        return f"{ctype} &{n}"
    return f"const QString &{n}" if t == "BSTR" else f"{ctype} {n}"


def client_signature(r, qualified=False):
    ret = next((TYPES[t][1] for _, t, d in r["params"] if d == "retval"), "void")
    args = ", ".join(cpp_param(*p) for p in r["params"] if p[2] != "retval")
    return ret, f'{"Edytor::" if qualified else ""}{r["dbus"]}({args})'


def client_decl(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit.",
           "// The typed members of Edytor, one per row of the table (a put is put_ + the name)."]
    for r in rows:
        ret, sig = client_signature(r)
        out.append(f"{ret} {sig};")
    return "\n".join(out) + "\n"


def client_impl(rows):
    out = ["// Generated from IEdytor.def by gen_iedytor.py; do not edit."]
    conv = {"I4": "toInt()", "BSTR": "toString()", "R8": "toDouble()"}
    for i, r in enumerate(rows):
        ret, sig = client_signature(r, True)
        args = [p for p in r["params"] if p[2] != "retval"]
        lst = ", ".join(f"QVariant({n})" for n, _, _ in args)
        body = [f"{ret} {sig}", "{", f"    QVariantList args{{{lst}}};",
                f"    {'const QVariant result = ' if ret != 'void' else ''}invoke(members()[{i}], args);"]
        for k, (n, t, d) in enumerate(args):
            if d == "inout":
                body.append(f"    {n} = args.at({k}).{conv[t]};")
        if ret != "void":
            t = next(t for _, t, d in r["params"] if d == "retval")
            body.append(f"    return result.{conv[t]};")
        body.append("}")
        out.extend(body)
    return "\n".join(out) + "\n"


def introspection(rows):
    out = ['<interface name="Zolvi.IEdytor">',
           '  <method name="CreateInstance"><arg name="object" type="o" direction="out"/></method>',
           '  <method name="Release"/>']
    for r in rows:
        args = []
        for n, t, d in r["params"]:
            if d in ("in", "inout"):
                args.append(f'<arg name="{n}" type="{TYPES[t][0]}" direction="in"/>')
        for n, t, d in r["params"]:
            if d == "inout":
                args.append(f'<arg name="{n}" type="{TYPES[t][0]}" direction="out"/>')
        for n, t, d in r["params"]:
            if d == "retval":
                args.append(f'<arg name="{n}" type="{TYPES[t][0]}" direction="out"/>')
        out.append(f'  <method name="{r["dbus"]}">{"".join(args)}</method>')
    out.append("</interface>")
    return "\n".join(out) + "\n"


def main():
    rows = read_table(sys.argv[1])
    outdir = Path(sys.argv[2])
    outdir.mkdir(parents=True, exist_ok=True)
    xml = introspection(rows)
    files = {
        "IEdytorTable.inc": table_inc(rows),
        "IEdytorClient.inc": client_decl(rows),
        "IEdytorClientMethods.inc": client_impl(rows),
        "Zolvi.IEdytor.xml": xml,
        "IEdytorIntrospection.inc": 'R"zolvi(' + xml + ')zolvi"\n',
    }
    for name, text in files.items():
        p = outdir / name
        if not p.exists() or p.read_text(encoding="utf-8") != text:
            p.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
