'use strict';
// Compares the amount wording of zelword with two well-known npm packages:
// RmbCurrencyToChinese against nzh's toMoney, and the integer and cents words
// of BaseCurrencyToEnglish against number-to-words. Every difference must be
// explained by a convention rule of our wording (listed below with the
// transformation that turns the package's text into ours); a difference no
// rule explains is a bug and makes the exit status 1.
//
//   node crosscheck.js [path/to/zelword]      (default: $ZELWORD or ../../build/bin/zelword)

const { spawnSync } = require('child_process');
const path = require('path');
const nzh = require('nzh');
const numberToWords = require('number-to-words');

const ZELWORD = process.argv[2] || process.env.ZELWORD ||
    path.join(__dirname, '..', '..', 'build', 'bin', 'zelword');
const SEED = 20240601;
const RANDOM_AMOUNTS = 6000;
const MAX_CENTS = 99999999999999;  // 999999999999.99, the largest amount worded
const EXAMPLES_PER_RULE = 3;
const UNEXPLAINED_SHOWN = 40;

// --- amounts, as integer cents ------------------------------------------------

function makeRandom(seed) {  // mulberry32: reproducible runs
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function amounts() {
  const random = makeRandom(SEED);
  const digit = () => Math.floor(random() * 10);
  const out = new Set();
  // Uniform over the number of digits, so small amounts are as common as large.
  for (let i = 0; i < RANDOM_AMOUNTS / 2; ++i) {
    const digits = 1 + Math.floor(random() * 14);
    out.add(Math.floor(random() * 10 ** digits));
  }
  // Digits that are mostly zero: zeros inside and between the 万 groups.
  for (let i = 0; i < RANDOM_AMOUNTS / 2; ++i) {
    let text = '';
    for (let d = 0; d < 14; ++d) text += random() < 0.65 ? '0' : String(1 + Math.floor(random() * 9));
    out.add(Number(text));
  }
  // Around the 万 and 亿 boundaries, with and without cents.
  for (const base of [1e4, 1e5, 1e7, 1e8, 1e9, 1e11]) {
    for (const offset of [-1, 0, 1, 10, 100, 1000, 10000, 50000, 100000]) {
      for (const cents of [0, 1, 10, 55]) {
        const value = (base + offset) * 100 + cents;
        if (value >= 0 && value <= MAX_CENTS) out.add(value);
      }
    }
  }
  for (let cents = 0; cents < 100; ++cents) out.add(cents);  // every amount below one
  for (const cents of [0, 1, 5, 10, 50, 99]) out.add(100 * (1 + digit()) + cents);
  out.add(MAX_CENTS);
  for (const over of [1e14, 1e14 + 1, 123456789012345]) out.add(over);  // 10^12 and more
  const list = [...out];
  // Some negative amounts; the English wording does not word the sign.
  for (let i = 0; i < list.length; i += 17) list.push(-list[i]);
  return list;
}

// Amount text with two decimals, as our wording reads it.
function twoDecimals(cents) {
  const sign = cents < 0 ? '-' : '';
  const abs = Math.abs(cents);
  return `${sign}${Math.floor(abs / 100)}.${String(abs % 100).padStart(2, '0')}`;
}

// The shortest text, as nzh expects it (a written ".00" makes it drop 整).
function shortest(cents) {
  return twoDecimals(cents).replace(/\.?0+$/, (m) => (m.startsWith('.') ? '' : m)).replace(/\.$/, '');
}

function zelword(mode, texts) {
  const run = spawnSync(ZELWORD, [mode], { input: texts.join('\n') + '\n', maxBuffer: 1 << 28 });
  if (run.error) throw new Error(`cannot run ${ZELWORD}: ${run.error.message}`);
  if (run.status !== 0) throw new Error(`zelword ${mode} failed: ${run.stderr}`);
  return run.stdout.toString('utf8').split('\n').slice(0, texts.length);
}

// --- comparison ---------------------------------------------------------------

// A rule applies to the package's text and returns it rewritten to our
// convention, or null when it does not apply.
function compare(title, cases, rules) {
  const stats = { identical: 0, explained: 0, unexplained: [] };
  const byRule = new Map(rules.map((r) => [r.name, { rule: r, count: 0, examples: [] }]));
  for (const c of cases) {
    if (c.ours === c.theirs) {
      ++stats.identical;
      continue;
    }
    let text = c.theirs;
    const used = [];
    for (const rule of rules) {
      const rewritten = rule.apply(text, c);
      if (rewritten !== null && rewritten !== text) {
        text = rewritten;
        used.push(rule.name);
      }
    }
    if (text !== c.ours) {
      stats.unexplained.push(c);
      continue;
    }
    ++stats.explained;
    for (const name of used) {
      const entry = byRule.get(name);
      ++entry.count;
      if (entry.examples.length < EXAMPLES_PER_RULE) entry.examples.push(c);
    }
  }
  console.log(`\n${title}: ${cases.length} amounts, ${stats.identical} identical, ` +
              `${stats.explained} differ by convention, ${stats.unexplained.length} unexplained`);
  for (const { rule, count, examples } of byRule.values()) {
    if (count === 0) continue;
    console.log(`  [${count}] ${rule.name}: ${rule.why}`);
    for (const e of examples) console.log(`      ${e.label}: ours ${e.ours} | theirs ${e.theirs}`);
  }
  for (const e of stats.unexplained.slice(0, UNEXPLAINED_SHOWN)) {
    console.log(`  UNEXPLAINED ${e.label}: ours ${e.ours} | theirs ${e.theirs}`);
  }
  return stats.unexplained.length;
}

// --- Chinese ------------------------------------------------------------------

const CAPITAL = '[零壹贰叁肆伍陆柒捌玖]';

const overflowRule = {
  name: 'overflow',
  why: 'amounts above 999999999999.99 are not worded but give 溢出',
  apply: (t, c) => (Math.abs(c.cents) > MAX_CENTS ? '溢出' : null),
};

const chineseRules = [
  overflowRule,
  {
    name: 'zero amount',
    why: 'zero is worded 零元, without 整',
    apply: (t, c) => (c.cents === 0 ? t.replace(/^零元整$/, '零元') : null),
  },
  {
    name: '整 after 角',
    why: '整 closes every amount whose 分 digit is 0, also after 角 (伍角整)',
    apply: (t) => (t.endsWith('角') ? `${t}整` : null),
  },
  {
    name: '零 before a lone 分',
    why: 'an amount below one yuan with no 角 is written 零X分 (the 角 place is marked)',
    apply: (t) => t.replace(new RegExp(`^(负?)(${CAPITAL}分)$`), '$1零$2'),
  },
];

function chineseCases(list) {
  const ours = zelword('rmb', list.map(twoDecimals));
  return list.map((cents, i) => ({
    label: twoDecimals(cents),
    cents,
    ours: ours[i],
    theirs: nzh.cn.toMoney(shortest(cents), { outSymbol: false }),
  }));
}

const integerRules = [overflowRule];

// IntToChinese against nzh's plain capital numerals.
function integerCases(list) {
  const wholes = [...new Set(list.map((cents) => Math.trunc(cents / 100)))];
  const ours = zelword('int', wholes.map(String));
  return wholes.map((n, i) => ({ label: String(n), cents: n * 100, ours: ours[i],
                                 theirs: nzh.cn.encodeB(String(n)) }));
}

// --- English ------------------------------------------------------------------

// Our mode-2 wording split into its integer words and its cents words.
function splitEnglish(words) {
  if (words === 'ZERO') return { integer: 'ZERO', cents: null };
  const withCents = /^(.*?)(?: AND)? ?CENTS (.*) ONLY\.$/.exec(words);
  if (withCents) return { integer: withCents[1], cents: withCents[2] };
  const whole = /^(.*) ONLY\.$/.exec(words);
  return whole ? { integer: whole[1], cents: null } : { integer: words, cents: null };
}

const SCALE = '(?:THOUSAND|MILLION|BILLION)';

const englishRules = [
  {
    name: 'upper case',
    why: 'all words are upper-case ASCII',
    apply: (t) => t.toUpperCase(),
  },
  {
    name: 'no hyphen',
    why: 'tens and units are separate words (TWENTY FIVE, not twenty-five)',
    apply: (t) => t.replace(/-/g, ' '),
  },
  {
    name: 'AND between groups',
    why: 'a group is joined to the next nonzero lower group by AND, not by a comma',
    apply: (t) => t.replace(/, /g, ' AND '),
  },
  {
    name: 'AND after HUNDRED',
    why: 'British style: HUNDRED AND before tens or units (ONE HUNDRED AND FIVE)',
    apply: (t) => t.replace(new RegExp(`HUNDRED (?!AND |${SCALE})(?=\\S)`, 'g'), 'HUNDRED AND '),
  },
  {
    name: 'no integer zero before cents',
    why: 'an amount below one words only its cents (CENTS FIFTY ONLY.)',
    apply: (t, c) => (c.part === 'integer' && c.whole === 0 && c.hasCents ? t.replace(/^ZERO$/, '') : null),
  },
];

function englishCases(list) {
  const ours = zelword('en2', list.map(twoDecimals));
  const cases = [];
  list.forEach((cents, i) => {
    if (Math.abs(cents) > MAX_CENTS) return;  // the overflow text is the Chinese one, checked above
    const abs = Math.abs(cents);
    const whole = Math.floor(abs / 100);
    const split = splitEnglish(ours[i]);
    const label = twoDecimals(cents);
    cases.push({ label: `${label} integer`, part: 'integer', whole, hasCents: abs % 100 !== 0,
                 ours: split.integer, theirs: numberToWords.toWords(whole) });
    if (abs % 100 !== 0) {
      cases.push({ label: `${label} cents`, part: 'cents', ours: split.cents || '',
                   theirs: numberToWords.toWords(abs % 100) });
    }
  });
  return cases;
}

// --- main ---------------------------------------------------------------------

function main() {
  const list = amounts();
  let unexplained = 0;
  unexplained += compare('RmbCurrencyToChinese vs nzh toMoney', chineseCases(list), chineseRules);
  unexplained += compare('IntToChinese vs nzh encodeB', integerCases(list), integerRules);
  unexplained += compare('BaseCurrencyToEnglish (integer and cents words) vs number-to-words',
                         englishCases(list), englishRules);
  console.log(unexplained === 0 ? '\nall differences are explained by the rules above'
                                : `\n${unexplained} differences are not explained: bugs to fix`);
  process.exitCode = unexplained === 0 ? 0 : 1;
}

main();
