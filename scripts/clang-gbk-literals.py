#!/usr/bin/env python3
"""Compiler launcher that gives clang GBK string literals.

Every text the libraries handle is GBK, and the sources are UTF-8: gcc turns
the literals into GB18030 bytes with -fexec-charset, which clang does not
have. For a clang build CMake runs each compilation through this launcher:

    clang-gbk-literals.py clang++ ARGS... -c SOURCE -o OBJECT

It preprocesses SOURCE with the same arguments (writing the dependency file
as usual), rewrites every ordinary narrow string and character literal that
holds non-ASCII characters into the same text as GB18030 byte escapes
("页" becomes "\\xd2\\xb3"), and compiles the result. Literals with a u8, u,
U or L prefix keep their encodings, as they do under gcc. Anything that is
not a compilation (no -c) runs unchanged.
"""
import os
import re
import subprocess
import sys
import tempfile

LITERAL = re.compile(
    r"""(?P<number>(?<![\w.])\.?\d(?:[\w.']|[eEpP][+-])*)"""
    r"""|(?P<raw>(?<!\w)(?P<rawprefix>u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")"""
    r"""|(?P<string>(?<!\w)(?P<prefix>u8|u|U|L)?(?P<quote>["'])(?P<body>(?:[^"'\\\n]|\\.|(?!(?P=quote))["'])*)(?P=quote))""",
    re.S)
HEX_DIGITS = set("0123456789abcdefABCDEF")


def gbk_escaped(body, quote, escapes_are_text):
    """The literal's text with every non-ASCII character as GB18030 escapes.

    body is the literal as written between its quotes; for a raw string
    (escapes_are_text) every backslash, quote and line end is escaped too.
    A hex escape must not run into a following hex digit, so the literal is
    closed and reopened there (string literals only; adjacent literals are
    joined by the compiler)."""
    out = []
    after_hex = False
    i = 0
    while i < len(body):
        c = body[i]
        if not escapes_are_text and c == "\\":
            escape = body[i:i + 2]
            out.append(escape)
            after_hex = False
            i += 2
            if escape == "\\x":
                while i < len(body) and body[i] in HEX_DIGITS:
                    out.append(body[i])
                    i += 1
                after_hex = True
            continue
        if ord(c) >= 0x80:
            out.append("".join(f"\\x{b:02x}" for b in c.encode("gb18030")))
            after_hex = True
        else:
            if after_hex and c in HEX_DIGITS and quote == '"':
                out.append('" "')
            if escapes_are_text:
                c = {"\\": "\\\\", '"': '\\"', "\n": "\\n"}.get(c, c)
            out.append(c)
            after_hex = False
        i += 1
    return "".join(out)


def convert(text):
    def literal(m):
        if m.group("number") or not any(ord(ch) >= 0x80 for ch in m.group(0)):
            return m.group(0)
        if m.group("raw"):
            if m.group("rawprefix"):
                return m.group(0)
            return '"' + gbk_escaped(m.group("rawbody"), '"', True) + '"'
        if m.group("prefix"):
            return m.group(0)
        quote = m.group("quote")
        return quote + gbk_escaped(m.group("body"), quote, False) + quote
    return LITERAL.sub(literal, text)


def split_compile(args):
    """(source index, object index) of a compilation, or None."""
    if "-c" not in args or "-o" not in args:
        return None
    sources = [i for i, a in enumerate(args) if a.endswith((".cpp", ".cc", ".cxx", ".c"))
               and not args[i - 1] in ("-o", "-MF", "-MT", "-MQ")]
    if len(sources) != 1:
        return None
    return sources[0], args.index("-o") + 1


# Options that only the preprocessor uses: with a value, and as prefixes.
PREPROCESSOR_WITH_VALUE = ("-MF", "-MT", "-MQ", "-I", "-isystem", "-iquote", "-D", "-U", "-include")
PREPROCESSOR_FLAGS = ("-MD", "-MMD")


def compile_arguments(argv, source, preprocessed):
    """The compilation of the rewritten source: the preprocessor's options left out."""
    out = []
    skip = False
    for i, a in enumerate(argv):
        if skip:
            skip = False
        elif a in PREPROCESSOR_WITH_VALUE:
            skip = True
        elif a in PREPROCESSOR_FLAGS or a.startswith(("-I", "-D", "-U")) and i != 0:
            pass
        else:
            out.append(preprocessed if i == source else a)
    return out


def main(argv):
    found = split_compile(argv)
    if found is None:
        return subprocess.call(argv)
    source, obj = found
    with tempfile.TemporaryDirectory(prefix="gbk-literals-") as tmp:
        preprocessed = os.path.join(tmp, os.path.basename(argv[source]) + ".ii")
        pre = [a for a in argv]
        pre[pre.index("-c")] = "-E"
        pre[obj] = preprocessed
        if subprocess.call(pre) != 0:
            return 1
        with open(preprocessed, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        with open(preprocessed, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(convert(text))
        return subprocess.call(compile_arguments(argv, source, preprocessed))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
