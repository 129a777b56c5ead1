#!/usr/bin/env python3
"""Checks that every rule of the grammar is bound to its action exactly once.

Usage: check_bindings.py RULES.txt SOURCE.cpp...

RULES.txt is written by make_tables.py (one line per rule: number, name,
production). The action tables in the sources bind rules by name, one row
per line:

    const RuleAction kOperatorActions[] = {
        {Rule::num__num_PLUS_num, numAdd},
        ...
    };

and the rules that have no action are listed the same way:

    constexpr Rule kRulesWithoutAction[] = {
        Rule::program__stmt,
        ...
    };

A rule name is its production, so a binding always names the production it
was written for: the compiler rejects a name whose production has changed,
and this check rejects a rule that is bound twice, or not at all (a rule
inserted into the grammar and not yet given its action). Each finding is one
line on stderr; the exit status is 1 when there is one.
"""
import re
import sys

TABLE_START = re.compile(r"^\s*(?:constexpr |const )+(RuleAction|Rule) (\w+)\[\] = \{\s*$")
ACTION_ROW = re.compile(r"^\s*\{Rule::(\w+), ([^{}]+)\},\s*(//.*)?$")
BARE_ROW = re.compile(r"^\s*Rule::(\w+),\s*(//.*)?$")
TABLE_END = re.compile(r"^\s*\};\s*$")


def read_rules(path):
    rules = {}
    for line in open(path, encoding="utf-8"):
        number, name, production = line.rstrip("\n").split(" ", 2)
        rules[name] = (int(number), production)
    return rules


def read_bindings(path, problems):
    """(rule name, where, action) of every row of the tables in one source."""
    found = []
    table = None
    for number, line in enumerate(open(path, encoding="utf-8"), start=1):
        where = f"{path}:{number}"
        if table is None:
            m = TABLE_START.match(line)
            if m:
                table = m.group(1)
            elif "RuleAction" in line and "[] = {" in line:
                problems.append(f"{where}: an action table starts on its own line with its rows below it")
            continue
        if TABLE_END.match(line):
            table = None
            continue
        if not line.strip() or line.strip().startswith("//"):
            continue
        m = (ACTION_ROW if table == "RuleAction" else BARE_ROW).match(line)
        if not m:
            problems.append(f"{where}: not a binding row (one row per line: "
                            + ("{Rule::name, action},)" if table == "RuleAction" else "Rule::name,)"))
            continue
        found.append((m.group(1), where, m.group(2).strip() if table == "RuleAction" else None))
    return found


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    rules = read_rules(argv[0])
    problems = []
    bound = {}
    for path in argv[1:]:
        for name, where, action in read_bindings(path, problems):
            if name not in rules:
                problems.append(f"{where}: Rule::{name} is no production of the grammar")
            elif name in bound:
                problems.append(f"{where}: rule {rules[name][0]} ({rules[name][1]}) is bound a second "
                                f"time; first at {bound[name]}")
            else:
                bound[name] = where
    for name, (number, production) in sorted(rules.items(), key=lambda r: r[1][0]):
        if name not in bound:
            problems.append(f"rule {number} ({production}) has no binding: add {{Rule::{name}, action}} "
                            "to an action table, or list it in kRulesWithoutAction")
    for p in problems:
        print(f"check_bindings: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
