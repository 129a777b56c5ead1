#!/usr/bin/env python3
"""Marks what headers offer with ZEL_EXPORT (platform/sys/export.h).

   scripts/mark-exports.py HEADER...

Adds the mark to every class, struct and union defined at namespace or class
scope and to every non-inline, non-template function declared at namespace
scope, and includes export.h where a mark was added. Marked lines are left
alone, so running it again changes nothing. A declaration with braces inside
(a default argument `= {}`) is not seen: mark that one by hand.
"""
import re, sys, os

SKIP_START = ('inline', 'constexpr', 'template', 'using', 'typedef', 'static', 'friend', 'return',
              'namespace', '#', '//', 'enum', 'ZEL_EXPORT', 'extern "C"', 'static_assert', 'consteval', '}', 'public:', 'private:', 'protected:')

def strip_comments(line):
    # drop // comments (not inside strings, roughly)
    out, i, instr = [], 0, False
    while i < len(line):
        c = line[i]
        if c == '"' and (i == 0 or line[i-1] != '\\'):
            instr = not instr
        if not instr and line.startswith('//', i):
            break
        out.append(c); i += 1
    return ''.join(out)

def process(path):
    lines = open(path, encoding='utf-8').read().split('\n')
    scopes = []          # 'ns', 'class', 'other'
    out = []
    stmt_start = None    # index in out of the first line of the current namespace-scope statement
    stmt_text = ''
    changed = False
    pending_template = False
    in_block_comment = False
    for idx, line in enumerate(lines):
        code = strip_comments(line)
        s = code.strip()
        if in_block_comment:
            out.append(line)
            if '*/' in s: in_block_comment = False
            continue
        if s.startswith('/*') and '*/' not in s:
            in_block_comment = True; out.append(line); continue
        top = scopes[-1] if scopes else 'ns'
        new_line = line
        if s.startswith('#'):
            out.append(line); stmt_start = None; stmt_text = ''
            continue
        if top in ('ns', 'class') and s:
            if stmt_start is None:
                stmt_start = len(out); stmt_text = ''
            stmt_text += ' ' + s
        out.append(new_line)
        # class definitions
        m = re.match(r'^(\s*)(class|struct|union)\s+([A-Za-z_]\w*)\b(.*)$', code)
        if m and top in ('ns', 'class') and not re.match(r'^\s*(template|friend)', stmt_text.strip()) \
                and not stmt_text.strip().startswith('template') and 'enum' not in code.split(m.group(2))[0]:
            rest = m.group(4).strip()
            if not rest.startswith(';') and not re.match(r'^\w+\s*[;=]', rest) and not rest.startswith('*') and not rest.startswith('&'):
                # a definition: '{', ':', 'final', or continues on the next line
                if rest == '' or rest.startswith('{') or rest.startswith(':') or rest.startswith('final'):
                    out[-1] = re.sub(r'^(\s*)(class|struct|union)\s+', r'\1\2 ZEL_EXPORT ', line, count=1)
                    changed = True
        # track braces
        for ch in code:
            if ch == '{':
                st = stmt_text.strip()
                if re.match(r'^(namespace\b|extern "C")', st) and '(' not in st.split('namespace')[0]:
                    scopes.append('ns')
                elif re.search(r'\b(class|struct|union)\b', st) and '(' not in st and '=' not in st or re.match(r'^(class|struct|union)\b', st):
                    scopes.append('class')
                else:
                    scopes.append('other')
                stmt_start = None; stmt_text = ''
            elif ch == '}':
                if scopes: scopes.pop()
                stmt_start = None; stmt_text = ''
            elif ch == ';':
                top2 = scopes[-1] if scopes else 'ns'
                st = stmt_text.strip()
                if top2 == 'ns' and stmt_start is not None:
                    if is_function_decl(st):
                        first = out[stmt_start]
                        out[stmt_start] = re.sub(r'^(\s*)', r'\1ZEL_EXPORT ', first, count=1)
                        changed = True
                stmt_start = None; stmt_text = ''
        if s.endswith(':') and re.match(r'^(public|private|protected):$', s):
            stmt_start = None; stmt_text = ''
    if changed:
        text = '\n'.join(out)
        if '#include "platform/sys/export.h"' not in text:
            # after #pragma once and the system includes: put it before the first project include, else after pragma
            lines2 = text.split('\n')
            pos = None
            for i, l in enumerate(lines2):
                if l.startswith('#include "'):
                    pos = i; break
            if pos is None:
                last_inc = max([i for i, l in enumerate(lines2) if l.startswith('#include')], default=None)
                if last_inc is None:
                    pragma = next(i for i, l in enumerate(lines2) if l.startswith('#pragma once'))
                    lines2[pragma+1:pragma+1] = ['', '#include "platform/sys/export.h"']
                else:
                    lines2[last_inc+1:last_inc+1] = ['', '#include "platform/sys/export.h"']
            else:
                # keep alphabetical order among project includes
                j = pos
                while j < len(lines2) and lines2[j].startswith('#include "') and lines2[j] < '#include "platform/sys/export.h"':
                    j += 1
                lines2.insert(j, '#include "platform/sys/export.h"')
            text = '\n'.join(lines2)
        open(path, 'w', encoding='utf-8').write(text)
    return changed

def is_function_decl(st):
    if not st or '(' not in st: return False
    for k in SKIP_START:
        if st.startswith(k): return False
    if st.startswith('extern'):
        return False
    before = st.split('(')[0]
    if '=' in before: return False
    if re.search(r'\boperator\b', st) is None and '=' in st.split(')')[-1]:
        return False   # = default / = delete at namespace scope unusual
    # variable with constructor args: 'Type name(args);' cannot be told apart; headers have none
    if not re.search(r'[\w>&*\]]\s+[~\w:]*\w\s*\($', before + '(') and 'operator' not in before:
        return False
    return True

if __name__ == '__main__':
    for p in sys.argv[1:]:
        if p.endswith('platform/sys/export.h'): continue
        if process(p): print('marked', p)
