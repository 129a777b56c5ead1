#!/usr/bin/env python3
"""Builds the tables of our LR driver and the rule names from the ZEL grammar.

Usage: make_tables.py [--bison PROGRAM] GRAMMAR.y OUTPUT_DIR

Runs bison on the grammar (all warnings on) for its XML report of the
automaton, checks that the automaton has exactly the conflicts the grammar
declares (%expect, %expect-rr), and writes into OUTPUT_DIR:
  - parse_tables.inc, a C++ fragment included by parse_tables.h:
    - the token numbers of the grammar as an enum (tk prefix);
    - per state the default reduction (only in states whose one action is
      that reduction, so such a state never reads a look-ahead);
    - per state the action of every terminal, dense, indexed by terminal slot;
    - per state the goto of every nonterminal;
    - per rule the length of its right side and its left side;
    - the reduce/reduce conflicts that bison settled for the earlier rule;
  - rules.inc, included by rules.h: one Rule name per production, spelled
    after the production itself, and the production texts;
  - rules.txt, one line per rule ("number name production"), read by
    check_bindings.py.
Bison's separate accept state is folded into an accept action on the end of
input, so the tables have one state fewer than bison's report.

Any failure is one line on stderr and exit status 1.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ACCEPT = 0          # action value: accept
ERROR = -32768      # action value: no entry (syntax error)

# How the symbols of a production are spelled in its rule name.
PUNCTUATION = {
    "'\\n'": "NL", "'('": "LP", "')'": "RP", "','": "COMMA", "'='": "ASSIGN", "'+'": "PLUS",
    "'-'": "MINUS", "'*'": "TIMES", "'/'": "DIVIDE", "'>'": "GT", "'<'": "LT", "'.'": "DOT",
    "'?'": "QUERY", "':'": "COLON", "'['": "LB", "']'": "RB", "'&'": "AMP", "'$'": "DOLLAR",
    "'#'": "HASH", "'!'": "BANG",
}
NONTERMINAL_SHORT = {
    "num_expr": "num", "str_expr": "str", "bool_expr": "bool", "date_expr": "date",
    "statement": "stmt", "assign_target": "target", "expr_list": "list",
    "num_array_elem": "num_elem", "str_array_elem": "str_elem", "bool_array_elem": "bool_elem",
    "date_array_elem": "date_elem", "array_decl_kind": "decl_kind", "sign_opt": "sign",
}


def fail(message):
    sys.exit(f"make_tables: {message}")


def symbol_name(name):
    """A C++ identifier for a terminal's token constant."""
    return "tk" + name


def rule_name(lhs, rhs):
    """The name of a production: its left side, two underscores, its right side."""
    def spell(symbol):
        return PUNCTUATION.get(symbol, NONTERMINAL_SHORT.get(symbol, symbol))
    return spell(lhs) + "__" + "_".join(spell(s) for s in rhs)


def production_text(lhs, rhs):
    return f"{lhs}: {' '.join(rhs)}"


def run_bison(bison, grammar, out_dir):
    """Bison's XML report of the automaton. Returns (path, bison's messages, ok)."""
    xml_path = os.path.join(out_dir, "zel.xml")
    if os.path.exists(xml_path):
        os.remove(xml_path)
    done = subprocess.run([bison, "-Wall", "-Werror", f"--xml={xml_path}",
                           "-o", os.path.join(out_dir, "zel.tab.c"), grammar],
                          capture_output=True, text=True)
    return xml_path, done.stderr.strip(), done.returncode == 0


def declared_expectations(grammar):
    """The conflict counts the grammar declares: (%expect, %expect-rr)."""
    text = open(grammar, encoding="utf-8").read()
    def count(directive):
        m = re.search(rf"^{directive}\s+(\d+)", text, re.M)
        return int(m.group(1)) if m else 0
    return count("%expect"), count("%expect-rr")


def read_grammar(root):
    grammar = root.find("grammar")
    used = {s.text for r in grammar.find("rules") for s in r.find("rhs") if s.tag == "symbol"}
    terminals = []  # (token number, name) of the terminals the rules use, and the end
    token_of = {}
    for t in grammar.find("terminals"):
        name = t.get("name")
        number = int(t.get("token-number"))
        token_of[name] = number
        if name in used or name == "$end":
            terminals.append((number, name))
    nonterminals = [n.get("name") for n in grammar.find("nonterminals") if n.get("name") != "$accept"]
    rules = {}
    for r in grammar.find("rules"):
        number = int(r.get("number"))
        if number == 0:
            continue
        rhs = [s.text for s in r.find("rhs") if s.tag == "symbol"]
        rules[number] = (r.find("lhs").text, rhs)
    return terminals, token_of, nonterminals, rules


def find_conflicts(states, rules):
    """Every conflict bison settled by default: (kind, state, symbol, rejected rule, chosen)."""
    found = []
    for s in states:
        acts = s.find("actions")
        shifts = {tr.get("symbol") for tr in acts.find("transitions") if tr.get("type") == "shift"}
        reductions = list(acts.find("reductions"))
        for red in reductions:
            if red.get("enabled") != "false":
                continue
            sym, rule = red.get("symbol"), int(red.get("rule"))
            if sym in shifts:
                found.append(("shift/reduce", int(s.get("number")), sym, rule, "shift"))
            else:
                chosen = [r.get("rule") for r in reductions
                          if r.get("symbol") == sym and r.get("enabled") == "true"]
                found.append(("reduce/reduce", int(s.get("number")), sym, rule,
                              f"rule {chosen[0]}" if chosen else "none"))
    return found


def check_conflicts(conflicts, rules, expected_sr, expected_rr):
    for kind, expected in (("shift/reduce", expected_sr), ("reduce/reduce", expected_rr)):
        of_kind = [c for c in conflicts if c[0] == kind]
        if len(of_kind) != expected:
            if not of_kind:
                fail(f"grammar: {kind} conflicts: none found, {expected} declared")
            _, state, sym, rule, chosen = of_kind[0]
            lhs, rhs = rules[rule]
            remedy = ("settle it with a precedence" if kind == "shift/reduce"
                      else "the earlier rule wins; change the rules or %expect-rr")
            fail(f"grammar: {len(of_kind)} {kind} conflicts where {expected} are declared; first in "
                 f"state {state} on {sym}: {chosen} or reduce by rule {rule} "
                 f"({production_text(lhs, rhs)}); {remedy}")


def main(argv):
    bison = "bison"
    if len(argv) >= 2 and argv[0] == "--bison":
        bison, argv = argv[1], argv[2:]
    if len(argv) != 2:
        sys.exit(__doc__)
    grammar, out_dir = argv
    os.makedirs(out_dir, exist_ok=True)

    xml_path, messages, ok = run_bison(bison, grammar, out_dir)
    if not os.path.exists(xml_path):
        fail(f"bison wrote no report of {grammar}:\n{messages}")
    root = ET.parse(xml_path).getroot()
    terminals, token_of, nonterminals, rules = read_grammar(root)
    states = root.find("automaton")
    expected_sr, expected_rr = declared_expectations(grammar)
    conflicts = find_conflicts(states, rules)
    check_conflicts(conflicts, rules, expected_sr, expected_rr)
    if not ok:
        fail(f"bison reported on {grammar}:\n{messages}")

    names = {}
    for number, (lhs, rhs) in sorted(rules.items()):
        name = rule_name(lhs, rhs)
        if name in names:
            fail(f"grammar: rules {names[name]} and {number} are the same production {name}")
        names[name] = number

    tables = build_tables(states, terminals, token_of, nonterminals, conflicts)
    write_tables(os.path.join(out_dir, "parse_tables.inc"), nonterminals, rules, *tables)
    write_rules(os.path.join(out_dir, "rules.inc"), os.path.join(out_dir, "rules.txt"), rules)


def build_tables(states, terminals, token_of, nonterminals, conflicts):
    nonterm_index = {name: i for i, name in enumerate(nonterminals)}
    accept_state = None
    for s in states:
        for red in s.find("actions").find("reductions"):
            if red.get("rule") == "accept":
                accept_state = int(s.get("number"))
    if accept_state is None:
        fail("bison's report has no accept state")

    def renumber(state):
        """Bison's state number once its accept state is left out."""
        return state - 1 if state > accept_state else state

    slots = sorted(terminals)
    slot_of = {number: i for i, (number, _) in enumerate(slots)}
    state_count = len(states) - 1

    defaults, actions, gotos = [], [], []
    for s in states:
        number = int(s.get("number"))
        if number == accept_state:
            continue
        row = [ERROR] * len(slots)
        goto_row = [-1] * len(nonterminals)
        acts = s.find("actions")
        for tr in acts.find("transitions"):
            sym, target = tr.get("symbol"), int(tr.get("state"))
            if tr.get("type") == "goto":
                goto_row[nonterm_index[sym]] = renumber(target)
            elif target == accept_state:
                row[slot_of[token_of[sym]]] = ACCEPT
            else:
                row[slot_of[token_of[sym]]] = renumber(target)
        default = 0
        for red in acts.find("reductions"):
            sym, rule = red.get("symbol"), red.get("rule")
            if red.get("enabled") == "false":
                continue
            if sym == "$default":
                default = -int(rule)
            else:
                row[slot_of[token_of[sym]]] = -int(rule)
        if default and any(a != ERROR for a in row):
            fail(f"state {number} has a default reduction beside other actions")
        defaults.append(default)
        actions.append(row)
        gotos.append(goto_row)
    settled = [(renumber(state), token_of[sym], int(chosen.split()[1]), rule)
               for kind, state, sym, rule, chosen in conflicts if kind == "reduce/reduce"]
    return slots, state_count, defaults, actions, gotos, settled


def rows(values, per_line=16):
    out = []
    for i in range(0, len(values), per_line):
        out.append("  " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return "\n".join(out)


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_if_changed(path, lines):
    text = "\n".join(lines) + "\n"
    if os.path.exists(path) and open(path).read() == text:
        return
    with open(path, "w") as f:
        f.write(text)


def write_rules(inc_path, list_path, rules):
    lines = ["// Generated by make_tables.py from zel.y. Do not edit: change the grammar.", ""]
    lines.append("// One name per production: the left side, two underscores, the right side.")
    lines.append("enum class Rule : int16_t {")
    for number, (lhs, rhs) in sorted(rules.items()):
        lines.append(f"  {rule_name(lhs, rhs)} = {number},  // {production_text(lhs, rhs)}")
    lines.append("};")
    lines.append("")
    lines.append("// The production of every rule, by number (entry 0 is empty).")
    lines.append(f"inline constexpr const char* kRuleText[{len(rules) + 1}] = {{")
    lines.append('  "",')
    for number, (lhs, rhs) in sorted(rules.items()):
        lines.append(f"  {c_string(production_text(lhs, rhs))},")
    lines.append("};")
    write_if_changed(inc_path, lines)
    write_if_changed(list_path, [f"{n} {rule_name(lhs, rhs)} {production_text(lhs, rhs)}"
                                 for n, (lhs, rhs) in sorted(rules.items())])


def write_tables(path, nonterminals, rules, slots, state_count, defaults, actions, gotos, conflicts):
    lines = ["// Generated by make_tables.py from zel.y. Do not edit: change the grammar.", ""]
    lines.append("enum Token : int {")
    lines.append("  tkEND_OF_INPUT = 0,")
    for number, name in slots:
        if name.startswith("'") or name == "$end":
            continue
        lines.append(f"  {symbol_name(name)} = {number},")
    lines.append("};")
    lines.append("")
    lines.append("enum Nonterminal : int {")
    for i, name in enumerate(nonterminals):
        lines.append(f"  nt_{name} = {i},")
    lines.append("};")
    lines.append("")
    lines.append(f"constexpr int kStateCount = {state_count};")
    lines.append(f"constexpr int kRuleCount = {len(rules)};")
    lines.append(f"constexpr int kTerminalCount = {len(slots)};")
    lines.append(f"constexpr int kNonterminalCount = {len(nonterminals)};")
    lines.append(f"constexpr int kMaxToken = {max(n for n, _ in slots)};")
    lines.append(f"constexpr int16_t kNoAction = {ERROR};")
    lines.append("")
    lines.append("// Token number -> terminal slot (-1: not a terminal of the grammar).")
    slot_map = [-1] * (max(n for n, _ in slots) + 1)
    for i, (number, _) in enumerate(slots):
        slot_map[number] = i
    lines.append(f"inline constexpr int16_t kTerminalSlot[kMaxToken + 1] = {{\n{rows(slot_map)}\n}};")
    lines.append("")
    lines.append("inline constexpr const char* kTerminalName[kTerminalCount] = {")
    for number, name in slots:
        lines.append(f"  {c_string(name)},")
    lines.append("};")
    lines.append("")
    lines.append("// Rule r: length of its right side and its left side.")
    lines.append(f"inline constexpr uint8_t kRuleLength[kRuleCount + 1] = {{\n  0,\n{rows([len(rules[r][1]) for r in sorted(rules)])}\n}};")
    lines.append(f"inline constexpr uint8_t kRuleLhs[kRuleCount + 1] = {{\n  0,\n{rows([nonterminals.index(rules[r][0]) for r in sorted(rules)])}\n}};")
    lines.append("")
    lines.append("// Default reduction per state: -r reduces by rule r without a look-ahead; 0 none.")
    lines.append(f"inline constexpr int16_t kDefaultAction[kStateCount] = {{\n{rows(defaults)}\n}};")
    lines.append("")
    lines.append("// Action per state and terminal slot: > 0 shift to that state, < 0 reduce by")
    lines.append("// rule -a, 0 accept, kNoAction a syntax error.")
    lines.append("inline constexpr int16_t kAction[kStateCount][kTerminalCount] = {")
    for row in actions:
        lines.append("  {" + ",".join(str(v) for v in row) + "},")
    lines.append("};")
    lines.append("")
    lines.append("// Goto per state and nonterminal; -1 none.")
    lines.append("inline constexpr int16_t kGoto[kStateCount][kNonterminalCount] = {")
    for row in gotos:
        lines.append("  {" + ",".join(str(v) for v in row) + "},")
    lines.append("};")
    lines.append("")
    lines.append("// Reduce/reduce conflicts settled for the earlier rule: state, token, chosen, rejected.")
    lines.append(f"constexpr int kConflictCount = {len(conflicts)};")
    lines.append("inline constexpr int16_t kConflicts[kConflictCount][4] = {")
    for c in conflicts:
        lines.append("  {" + ", ".join(str(v) for v in c) + "},")
    lines.append("};")
    write_if_changed(path, lines)


if __name__ == "__main__":
    main(sys.argv[1:])
