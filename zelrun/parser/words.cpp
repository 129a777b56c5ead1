// The word tables of the lexer. Each row is one written form.
#include "zelrun/parser/words.h"

#include <string>

#include "zelrun/parser/parse_tables.h"
#include "zelrun/parser/word_hash.h"

namespace zel {

namespace {

using tables::Token;
using WC = WordClass;
using Cond = WordCondition;
using Ctx = ContextWord;

// Turns an upper-cased word into its reserved entry through a hash table that is filled from a
// constant row array on the first lookup and only read after that. Lookups go through findWord,
// which hashes the word or takes a hash the caller already has and probes the table. The tools'
// path, wordCount and wordAt, walks the rows themselves and never touches the hash table. Both
// paths hand out pointers into the same rows, so an entry stays valid for the life of the program
// and must not be changed. Mode and report conditions are only carried as data here; applying them
// is the caller's part.
struct WordRow {
  // The spelling must already be in upper case, because lookups compare bytes and fold nothing: a
  // row written "If" would never match the word IF. The Chinese rows also match byte for byte, so
  // the encoding this source is compiled to has to be that of the words looked up. It must not be
  // null, since the table builds a string_view from it.
  const char* word;
  // Filled by position: class, token, value, condition, context, column. Trailing fields may be
  // left out, so a trade-total row gives two and gets value 0 and no column. A ledger row has to
  // spell out Always and PageNo just to reach the column name; its PageNo is the default value and
  // selects nothing. Inserting a field in the middle of WordEntry would shift what these rows
  // mean.
  WordEntry entry;
};

// Keywords (short forms are exact alternative spellings, not prefixes),
// Chinese function words and code-table words.
const WordRow kWordRows[] = {
    {"IF", {WC::Keyword, tables::tkIF, 0, Cond::Always}},
    {"THEN", {WC::Keyword, tables::tkTHEN, 0, Cond::Always}},
    {"ELSE", {WC::Keyword, tables::tkELSE, 0, Cond::Always}},
    {"ENDIF", {WC::Keyword, tables::tkENDIF, 0, Cond::Always}},
    {"ENDI", {WC::Keyword, tables::tkENDIF, 0, Cond::Always}},
    {"WHILE", {WC::Keyword, tables::tkWHILE, 0, Cond::Always}},
    {"WHIL", {WC::Keyword, tables::tkWHILE, 0, Cond::Always}},
    {"CONTINUE", {WC::Keyword, tables::tkCONTINUE, 0, Cond::Always}},
    {"CONT", {WC::Keyword, tables::tkCONTINUE, 0, Cond::Always}},
    {"BREAK", {WC::Keyword, tables::tkBREAK, 0, Cond::Always}},
    {"BREA", {WC::Keyword, tables::tkBREAK, 0, Cond::Always}},
    {"ENDWHILE", {WC::Keyword, tables::tkENDWHILE, 0, Cond::Always}},
    {"ENDW", {WC::Keyword, tables::tkENDWHILE, 0, Cond::Always}},
    {"END", {WC::Keyword, tables::tkEND, 0, Cond::Always}},
    {"RARRAY", {WC::Keyword, tables::tkRARRAY, 0, Cond::Always}},
    {"RARR", {WC::Keyword, tables::tkRARRAY, 0, Cond::Always}},
    {"SARRAY", {WC::Keyword, tables::tkSARRAY, 0, Cond::Always}},
    {"SARR", {WC::Keyword, tables::tkSARRAY, 0, Cond::Always}},
    {"LARRAY", {WC::Keyword, tables::tkLARRAY, 0, Cond::Always}},
    {"LARR", {WC::Keyword, tables::tkLARRAY, 0, Cond::Always}},
    {"DARRAY", {WC::Keyword, tables::tkDARRAY, 0, Cond::Always}},
    {"DARR", {WC::Keyword, tables::tkDARRAY, 0, Cond::Always}},
    {"TRUE", {WC::Keyword, tables::tkBOOLEAN, 1, Cond::Always}},
    {"FALSE", {WC::Keyword, tables::tkBOOLEAN, 0, Cond::Always}},
    {"FALS", {WC::Keyword, tables::tkBOOLEAN, 0, Cond::Always}},
    {"NULL", {WC::Keyword, tables::tkNULL, 0, Cond::Always}},
    {"ISDATE", {WC::Keyword, tables::tkISDATE, 0, Cond::Always}},
    {"ISDA", {WC::Keyword, tables::tkISDATE, 0, Cond::Always}},
    {"TODATE", {WC::Keyword, tables::tkTODATE, 0, Cond::Always}},
    {"TODA", {WC::Keyword, tables::tkTODATE, 0, Cond::Always}},
    {"TOSTR", {WC::Keyword, tables::tkTOSTR, 0, Cond::Always}},
    {"TOST", {WC::Keyword, tables::tkTOSTR, 0, Cond::Always}},
    {"CTOSTR", {WC::Keyword, tables::tkCTOSTR, 0, Cond::Always}},
    {"CTOS", {WC::Keyword, tables::tkCTOSTR, 0, Cond::Always}},
    {"FORMAT", {WC::Keyword, tables::tkFORMAT, 0, Cond::Always}},
    {"FORM", {WC::Keyword, tables::tkFORMAT, 0, Cond::Always}},
    {"TODAY", {WC::Keyword, tables::tkTODAY, 0, Cond::Always}},
    {"NOW", {WC::Keyword, tables::tkNOW, 0, Cond::Always}},
    {"YEAROF", {WC::Keyword, tables::tkYEAROF, 0, Cond::Always}},
    {"YEAR", {WC::Keyword, tables::tkYEAROF, 0, Cond::Always}},
    {"MONTHOF", {WC::Keyword, tables::tkMONTHOF, 0, Cond::Always}},
    {"MONT", {WC::Keyword, tables::tkMONTHOF, 0, Cond::Always}},
    {"DAYOF", {WC::Keyword, tables::tkDAYOF, 0, Cond::Always}},
    {"DAYO", {WC::Keyword, tables::tkDAYOF, 0, Cond::Always}},
    {"ISNULL", {WC::Keyword, tables::tkISNULL, 0, Cond::Always}},
    {"ISNU", {WC::Keyword, tables::tkISNULL, 0, Cond::Always}},
    {"PRECISION", {WC::Keyword, tables::tkPRECISION, 0, Cond::Always}},
    {"PREC", {WC::Keyword, tables::tkPRECISION, 0, Cond::Always}},
    {"INT", {WC::Keyword, tables::tkINT, 0, Cond::Always}},
    {"VAL", {WC::Keyword, tables::tkVAL, 0, Cond::Always}},
    {"LENGTH", {WC::Keyword, tables::tkLENGTH, 0, Cond::Always}},
    {"LEN", {WC::Keyword, tables::tkLENGTH, 0, Cond::Always}},
    {"SAMETXT", {WC::Keyword, tables::tkSAMETXT, 0, Cond::Always}},
    {"SAME", {WC::Keyword, tables::tkSAMETXT, 0, Cond::Always}},
    {"DUPESTR", {WC::Keyword, tables::tkDUPESTR, 0, Cond::Always}},
    {"DUPE", {WC::Keyword, tables::tkDUPESTR, 0, Cond::Always}},
    {"LIKESTR", {WC::Keyword, tables::tkLIKESTR, 0, Cond::Always}},
    {"LIKE", {WC::Keyword, tables::tkLIKESTR, 0, Cond::Always}},
    {"LOWERSTR", {WC::Keyword, tables::tkLOWERSTR, 0, Cond::Always}},
    {"LOWE", {WC::Keyword, tables::tkLOWERSTR, 0, Cond::Always}},
    {"UPPERSTR", {WC::Keyword, tables::tkUPPERSTR, 0, Cond::Always}},
    {"UPPE", {WC::Keyword, tables::tkUPPERSTR, 0, Cond::Always}},
    {"POS", {WC::Keyword, tables::tkPOS, 0, Cond::Always}},
    {"JPG", {WC::Keyword, tables::tkJPG, 0, Cond::Always}},
    {"TRIM", {WC::Keyword, tables::tkTRIM, 0, Cond::Always}},
    {"LTRIM", {WC::Keyword, tables::tkLTRIM, 0, Cond::Always}},
    {"LTRI", {WC::Keyword, tables::tkLTRIM, 0, Cond::Always}},
    {"RTRIM", {WC::Keyword, tables::tkRTRIM, 0, Cond::Always}},
    {"RTRI", {WC::Keyword, tables::tkRTRIM, 0, Cond::Always}},
    {"LEFTSTR", {WC::Keyword, tables::tkLEFTSTR, 0, Cond::Always}},
    {"LEFT", {WC::Keyword, tables::tkLEFTSTR, 0, Cond::Always}},
    {"RIGHTSTR", {WC::Keyword, tables::tkRIGHTSTR, 0, Cond::Always}},
    {"RIGH", {WC::Keyword, tables::tkRIGHTSTR, 0, Cond::Always}},
    {"MIDSTR", {WC::Keyword, tables::tkMIDSTR, 0, Cond::Always}},
    {"MIDS", {WC::Keyword, tables::tkMIDSTR, 0, Cond::Always}},
    {"MID", {WC::Keyword, tables::tkMIDSTR, 0, Cond::Always}},
    {"CHR", {WC::Keyword, tables::tkCHR, 0, Cond::Always}},
    {"ORD", {WC::Keyword, tables::tkORD, 0, Cond::Always}},
    {"RANDOM", {WC::Keyword, tables::tkRANDOM, 0, Cond::Always}},
    {"RAND", {WC::Keyword, tables::tkRANDOM, 0, Cond::Always}},
    {"GETNVAR", {WC::Keyword, tables::tkGETNVAR, 0, Cond::Always}},
    {"GETN", {WC::Keyword, tables::tkGETNVAR, 0, Cond::Always}},
    {"SETNVAR", {WC::Keyword, tables::tkSETNVAR, 0, Cond::Always}},
    {"SETN", {WC::Keyword, tables::tkSETNVAR, 0, Cond::Always}},
    {"SELECTINTO", {WC::Keyword, tables::tkSELECTINTO, 0, Cond::Always}},
    {"SELE", {WC::Keyword, tables::tkSELECTINTO, 0, Cond::Always}},
    {"SQLEXECUTE", {WC::Keyword, tables::tkSQLEXECUTE, 0, Cond::Always}},
    {"SQLE", {WC::Keyword, tables::tkSQLEXECUTE, 0, Cond::Always}},
    {"OPEN", {WC::Keyword, tables::tkOPEN, 0, Cond::Always}},
    {"CLOSE", {WC::Keyword, tables::tkCLOSE, 0, Cond::Always}},
    {"CLOS", {WC::Keyword, tables::tkCLOSE, 0, Cond::Always}},
    {"BOF", {WC::Keyword, tables::tkBOF, 0, Cond::Always}},
    {"EOF", {WC::Keyword, tables::tkEOF, 0, Cond::Always}},
    {"RECORDCOUNT", {WC::Keyword, tables::tkRECORDCOUNT, 0, Cond::Always}},
    {"RECO", {WC::Keyword, tables::tkRECORDCOUNT, 0, Cond::Always}},
    {"FIELDCOUNT", {WC::Keyword, tables::tkFIELDCOUNT, 0, Cond::Always}},
    {"FIEL", {WC::Keyword, tables::tkFIELDCOUNT, 0, Cond::Always}},
    {"NEXT", {WC::Keyword, tables::tkNEXT, 0, Cond::Always}},
    {"PRIOR", {WC::Keyword, tables::tkPRIOR, 0, Cond::Always}},
    {"PRIO", {WC::Keyword, tables::tkPRIOR, 0, Cond::Always}},
    {"FIRST", {WC::Keyword, tables::tkFIRST, 0, Cond::Always}},
    {"FIRS", {WC::Keyword, tables::tkFIRST, 0, Cond::Always}},
    {"LAST", {WC::Keyword, tables::tkLAST, 0, Cond::Always}},
    {"MOVEBY", {WC::Keyword, tables::tkMOVEBY, 0, Cond::Always}},
    {"MOVE", {WC::Keyword, tables::tkMOVEBY, 0, Cond::Always}},
    {"LOCATE", {WC::Keyword, tables::tkLOCATE, 0, Cond::Always}},
    {"LOCA", {WC::Keyword, tables::tkLOCATE, 0, Cond::Always}},
    {"LOCATE2", {WC::Keyword, tables::tkLOCATE2, 0, Cond::Always}},
    {"FILTER", {WC::Keyword, tables::tkFILTER, 0, Cond::Always}},
    {"FILT", {WC::Keyword, tables::tkFILTER, 0, Cond::Always}},
    {"ONFILTER", {WC::Keyword, tables::tkONFILTER, 0, Cond::Always}},
    {"ONFI", {WC::Keyword, tables::tkONFILTER, 0, Cond::Always}},
    {"OFFFILTER", {WC::Keyword, tables::tkOFFFILTER, 0, Cond::Always}},
    {"OFFF", {WC::Keyword, tables::tkOFFFILTER, 0, Cond::Always}},
    {"FNEXT", {WC::Keyword, tables::tkFNEXT, 0, Cond::Always}},
    {"FNEX", {WC::Keyword, tables::tkFNEXT, 0, Cond::Always}},
    {"FPRIOR", {WC::Keyword, tables::tkFPRIOR, 0, Cond::Always}},
    {"FPRI", {WC::Keyword, tables::tkFPRIOR, 0, Cond::Always}},
    {"FFIRST", {WC::Keyword, tables::tkFFIRST, 0, Cond::Always}},
    {"FFIR", {WC::Keyword, tables::tkFFIRST, 0, Cond::Always}},
    {"FLAST", {WC::Keyword, tables::tkFLAST, 0, Cond::Always}},
    {"FLAS", {WC::Keyword, tables::tkFLAST, 0, Cond::Always}},
    {"GETBOOKMARK", {WC::Keyword, tables::tkGETBOOKMARK, 0, Cond::Always}},
    {"GETB", {WC::Keyword, tables::tkGETBOOKMARK, 0, Cond::Always}},
    {"GOBOOKMARK", {WC::Keyword, tables::tkGOBOOKMARK, 0, Cond::Always}},
    {"GOBO", {WC::Keyword, tables::tkGOBOOKMARK, 0, Cond::Always}},
    {"FREEBOOKMARK", {WC::Keyword, tables::tkFREEBOOKMARK, 0, Cond::Always}},
    {"FREE", {WC::Keyword, tables::tkFREEBOOKMARK, 0, Cond::Always}},
    {"EDIT", {WC::Keyword, tables::tkEDIT, 0, Cond::Always}},
    {"APPEND", {WC::Keyword, tables::tkAPPEND, 0, Cond::Always}},
    {"APPE", {WC::Keyword, tables::tkAPPEND, 0, Cond::Always}},
    {"INSERT", {WC::Keyword, tables::tkINSERT, 0, Cond::Always}},
    {"INSE", {WC::Keyword, tables::tkINSERT, 0, Cond::Always}},
    {"DELETE", {WC::Keyword, tables::tkDELETE, 0, Cond::Always}},
    {"DELE", {WC::Keyword, tables::tkDELETE, 0, Cond::Always}},
    {"POST", {WC::Keyword, tables::tkPOST, 0, Cond::Always}},
    {"REFRESH", {WC::Keyword, tables::tkREFRESH, 0, Cond::Always}},
    {"REFR", {WC::Keyword, tables::tkREFRESH, 0, Cond::Always}},
    {"RREFRESH", {WC::Keyword, tables::tkRREFRESH, 0, Cond::Always}},
    {"RREF", {WC::Keyword, tables::tkRREFRESH, 0, Cond::Always}},
    {"MESSAGE", {WC::Keyword, tables::tkMESSAGE, 0, Cond::Always}},
    {"MESS", {WC::Keyword, tables::tkMESSAGE, 0, Cond::Always}},
    {"MBOX", {WC::Keyword, tables::tkMBOX, 0, Cond::ModeNot2}},
    {"KMBOX", {WC::Keyword, tables::tkKMBOX, 0, Cond::ModeNot2}},
    {"KMBO", {WC::Keyword, tables::tkKMBOX, 0, Cond::ModeNot2}},
    {"YMBOX", {WC::Keyword, tables::tkYMBOX, 0, Cond::ModeNot2}},
    {"YMBO", {WC::Keyword, tables::tkYMBOX, 0, Cond::ModeNot2}},
    {"CMBOX", {WC::Keyword, tables::tkCMBOX, 0, Cond::ModeNot2}},
    {"CMBO", {WC::Keyword, tables::tkCMBOX, 0, Cond::ModeNot2}},
    {"IBOX", {WC::Keyword, tables::tkIBOX, 0, Cond::ModeNot2}},
    {"SBOX", {WC::Keyword, tables::tkSBOX, 0, Cond::ModeNot2}},
    {"SBMSG", {WC::Keyword, tables::tkSBMSG, 0, Cond::ModeNot2}},
    {"SBMS", {WC::Keyword, tables::tkSBMSG, 0, Cond::ModeNot2}},
    {"GAUGE", {WC::Keyword, tables::tkGAUGE, 0, Cond::ModeNot2}},
    {"GAUG", {WC::Keyword, tables::tkGAUGE, 0, Cond::ModeNot2}},
    {"CLKCANCEL", {WC::Keyword, tables::tkCLKCANCEL, 0, Cond::ModeNot2}},
    {"CLKC", {WC::Keyword, tables::tkCLKCANCEL, 0, Cond::ModeNot2}},
    {"CSBOX", {WC::Keyword, tables::tkCSBOX, 0, Cond::ModeNot2}},
    {"CSBO", {WC::Keyword, tables::tkCSBOX, 0, Cond::ModeNot2}},
    {"制凭证", {WC::Keyword, tables::tkMAKE_VOUCHER, 0, Cond::Mode3}},
    {"END制凭证", {WC::Keyword, tables::tkEND_MAKE_VOUCHER, 0, Cond::Mode3}},
    {"借", {WC::Keyword, tables::tkDEBIT_CREDIT, 1, Cond::Always}},
    {"贷", {WC::Keyword, tables::tkDEBIT_CREDIT, 2, Cond::Always}},
    {"NOT", {WC::Keyword, tables::tkNOT, 0, Cond::Always}},
    {"AND", {WC::Keyword, tables::tkAND, 0, Cond::Always}},
    {"OR", {WC::Keyword, tables::tkOR, 0, Cond::Always}},
    {"取文本字段", {WC::Keyword, tables::tkGET_TEXT_FIELD, 0, Cond::Always}},
    {"取数值字段", {WC::Keyword, tables::tkGET_NUM_FIELD, 0, Cond::Always}},
    {"英文日期", {WC::Keyword, tables::tkENGLISH_DATE, 0, Cond::Always}},
    {"中文人民币金额", {WC::Keyword, tables::tkCHINESE_RMB_AMOUNT, 0, Cond::Always}},
    {"中文美元金额", {WC::Keyword, tables::tkCHINESE_USD_AMOUNT, 0, Cond::Always}},
    {"中文数值", {WC::Keyword, tables::tkCHINESE_NUMBER, 0, Cond::Always}},
    {"英文数值", {WC::Keyword, tables::tkENGLISH_NUMBER, 0, Cond::Always}},
    {"英文数值2", {WC::Keyword, tables::tkENGLISH_NUMBER2, 0, Cond::Always}},
    {"英文金额", {WC::Keyword, tables::tkENGLISH_AMOUNT, 0, Cond::Always}},
    {"取对人民币汇率", {WC::Keyword, tables::tkRMB_RATE, 0, Cond::Always}},
    {"取对美元汇率", {WC::Keyword, tables::tkUSD_RATE, 0, Cond::Always}},
    {"年报数", {WC::Keyword, tables::tkYEAR_REPORT, 0, Cond::Always}},
    {"季报数", {WC::Keyword, tables::tkQUARTER_REPORT, 0, Cond::Always}},
    {"月报数", {WC::Keyword, tables::tkMONTH_REPORT, 0, Cond::Always}},
    {"旬报数", {WC::Keyword, tables::tkTENDAY_REPORT, 0, Cond::Always}},
    {"日报数", {WC::Keyword, tables::tkDAY_REPORT, 0, Cond::Always}},
    {"季报累计数", {WC::Keyword, tables::tkQUARTER_REPORT_TOTAL, 0, Cond::Always}},
    {"月报累计数", {WC::Keyword, tables::tkMONTH_REPORT_TOTAL, 0, Cond::Always}},
    {"旬报累计数", {WC::Keyword, tables::tkTENDAY_REPORT_TOTAL, 0, Cond::Always}},
    {"日报累计数", {WC::Keyword, tables::tkDAY_REPORT_TOTAL, 0, Cond::Always}},
    {"累计数", {WC::Keyword, tables::tkCUMULATIVE, 0, Cond::ModeAbove1}},
    {"上年同期", {WC::Keyword, tables::tkLAST_YEAR_SAME, 0, Cond::ModeAbove0}},
    {"取海关商品名", {WC::Keyword, tables::tkCODE_NAME, 30, Cond::Always}},
    {"取海关商品全名", {WC::Keyword, tables::tkCODE_NAME, 31, Cond::Always}},
    {"取经贸商品名", {WC::Keyword, tables::tkCODE_NAME, 40, Cond::Always}},
    {"取经贸商品全名", {WC::Keyword, tables::tkCODE_NAME, 41, Cond::Always}},
    {"取仓库名", {WC::Keyword, tables::tkCODE_NAME, 50, Cond::Always}},
    {"取仓库全名", {WC::Keyword, tables::tkCODE_NAME, 51, Cond::Always}},
    {"取人员姓名", {WC::Keyword, tables::tkCODE_NAME, 60, Cond::Always}},
    {"取科目名", {WC::Keyword, tables::tkCODE_NAME, 80, Cond::Always}},
    {"取科目全名", {WC::Keyword, tables::tkCODE_NAME, 81, Cond::Always}},
    {"取部门人员", {WC::Keyword, tables::tkCODE_NAME, 90, Cond::Always}},
    {"取部门人员全名", {WC::Keyword, tables::tkCODE_NAME, 91, Cond::Always}},
    {"取客户名", {WC::Keyword, tables::tkCODE_NAME, 100, Cond::Always}},
    {"取客户全名", {WC::Keyword, tables::tkCODE_NAME, 101, Cond::Always}},
    {"取客户英文名", {WC::Keyword, tables::tkCODE_NAME, 102, Cond::Always}},
    {"取客户英文全名", {WC::Keyword, tables::tkCODE_NAME, 103, Cond::Always}},
    {"取商品名", {WC::Keyword, tables::tkCODE_NAME, 120, Cond::Always}},
    {"取商品全名", {WC::Keyword, tables::tkCODE_NAME, 121, Cond::Always}},
    {"取现金类别名", {WC::Keyword, tables::tkCODE_NAME, 170, Cond::Always}},
    {"取现金类别全名", {WC::Keyword, tables::tkCODE_NAME, 171, Cond::Always}},
    {"取国内地区名", {WC::Keyword, tables::tkCODE_NAME, 210, Cond::Always}},
    {"取国内地区全名", {WC::Keyword, tables::tkCODE_NAME, 211, Cond::Always}},
    {"取国内地区英文名", {WC::Keyword, tables::tkCODE_NAME, 212, Cond::Always}},
    {"取国内地区英文全名", {WC::Keyword, tables::tkCODE_NAME, 213, Cond::Always}},
    {"取港口名", {WC::Keyword, tables::tkCODE_NAME, 220, Cond::Always}},
    {"取港口全名", {WC::Keyword, tables::tkCODE_NAME, 221, Cond::Always}},
    {"取港口英文名", {WC::Keyword, tables::tkCODE_NAME, 222, Cond::Always}},
    {"取港口英文全名", {WC::Keyword, tables::tkCODE_NAME, 223, Cond::Always}},
    {"取贸易地区名", {WC::Keyword, tables::tkCODE_NAME, 230, Cond::Always}},
    {"取贸易地区全名", {WC::Keyword, tables::tkCODE_NAME, 231, Cond::Always}},
    {"取币种名", {WC::Keyword, tables::tkCODE_NAME, 250, Cond::Always}},
    {"取币种全名", {WC::Keyword, tables::tkCODE_NAME, 251, Cond::Always}},
    {"取币种英文名", {WC::Keyword, tables::tkCODE_NAME, 252, Cond::Always}},
    {"取币种英文全名", {WC::Keyword, tables::tkCODE_NAME, 253, Cond::Always}},
    {"取资产类别名", {WC::Keyword, tables::tkCODE_NAME, 1930, Cond::Always}},
    {"取资产类别全名", {WC::Keyword, tables::tkCODE_NAME, 1931, Cond::Always}},
    {"取凭证类别名", {WC::Keyword, tables::tkVOUCHER_TYPE_NAME, 400, Cond::Always}},
    {"取国别英文名", {WC::Keyword, tables::tkCODE_NAME, 200, Cond::Always}},
    {"取国别英文全名", {WC::Keyword, tables::tkCODE_NAME, 201, Cond::Always}},
    // Trade totals: only when RptKind is not 0.
    {"出口成交人民币", {WC::TradeTotal, tables::tkEXPORT_DEAL_RMB}},
    {"出口成交美元", {WC::TradeTotal, tables::tkEXPORT_DEAL_USD}},
    {"出口成交外币", {WC::TradeTotal, tables::tkEXPORT_DEAL_FCY}},
    {"进口成交人民币", {WC::TradeTotal, tables::tkIMPORT_DEAL_RMB}},
    {"进口成交美元", {WC::TradeTotal, tables::tkIMPORT_DEAL_USD}},
    {"进口成交外币", {WC::TradeTotal, tables::tkIMPORT_DEAL_FCY}},
    // Page and report-context words: mode 2 only.
    {"页码", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::PageNo}},
    {"页数", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::PageCount}},
    {"分页码", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::SubPageNo}},
    {"分页数", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::SubPageCount}},
    {"表年", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Year}},
    {"本年", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Year}},
    {"表月", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Month}},
    {"本月", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Month}},
    {"表日", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Day}},
    {"本日", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Day}},
    {"表季", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Quarter}},
    {"本季", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::Quarter}},
    {"表旬", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::TenDay}},
    {"本旬", {WC::Context, tables::tkNUMBER, 0, Cond::Always, Ctx::TenDay}},
    {"表号", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::TableNo}},
    {"单位代码", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::UnitCode}},
    {"单位名称", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::UnitName}},
    {"部门码", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::DeptCode}},
    {"计量单位", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::MeasureUnit}},
    {"制表日期", {WC::Context, tables::tkDATE, 0, Cond::Always, Ctx::MakeDate}},
    {"制表人", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::Maker}},
    {"审核人", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::Auditor}},
    {"负责人", {WC::Context, tables::tkSTRING, 0, Cond::Always, Ctx::Chief}},
    {"期初", {WC::Context, tables::tkDATE, 0, Cond::Always, Ctx::PeriodBegin}},
    {"期末", {WC::Context, tables::tkDATE, 0, Cond::Always, Ctx::PeriodEnd}},
    // Ledger column words: "0:" a balance at the start of the year, "T:" a cumulative total.
    {"余额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "rmbbalance"}},
    {"年初余额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "0:rmbbalance"}},
    {"借方发生额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "rmbdebit"}},
    {"年初外币", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "0:rmbcredit"}},
    {"贷方发生额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "rmbcredit"}},
    {"年初美元", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "0:usdbalance"}},
    {"外币余额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "fcybalance"}},
    {"年初数量", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "0:qtybalance"}},
    {"借方外币", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "fcydebit"}},
    {"年初计量", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "0:qtxbalance"}},
    {"贷方外币", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "fcycredit"}},
    {"借方累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:rmbdebit"}},
    {"美元余额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "usdbalance"}},
    {"贷方累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:rmbcredit"}},
    {"借方美元", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "usddebit"}},
    {"借方外币累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:fcydebit"}},
    {"贷方美元", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "usdcredit"}},
    {"贷方外币累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:fcycredit"}},
    {"数量余额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "qtybalance"}},
    {"借方美元累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:usddebit"}},
    {"借方数量", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "qtydebit"}},
    {"贷方美元累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:usdcredit"}},
    {"贷方数量", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "qtycredit"}},
    {"借方数量累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:qtydebit"}},
    {"计量余额", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "qtxbalance"}},
    {"贷方数量累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:qtycredit"}},
    {"借方计量", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "qtxdebit"}},
    {"借方计量累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:qtxdebit"}},
    {"贷方计量", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "qtxcredit"}},
    {"贷方计量累计", {WC::Ledger, tables::tkSTRING, 0, Cond::Always, Ctx::PageNo, "T:qtxcredit"}},
};

// Open addressing over a power-of-two table: the reserved words are fixed,
// so the table is built once and never grows.
class WordTable {
 public:
  // Runs once, for the static table inside findWord. The slots start out empty through Slot's
  // default initializer, which insert relies on to tell a free slot from a used one.
  WordTable() {
    // Rows go in from top to bottom, and this order settles which entry a repeated word gets. The
    // reference matters: the address stored is that of the row's entry in the constant array,
    // while a loop over copies would leave every slot pointing at a dead local.
    for (const auto& row : kWordRows) insert(row.word, &row.entry);
  }

  // Linear probing from the slot the hash selects. The hash must be wordHash of this same word,
  // since insert placed the rows by it; with another value the search starts elsewhere and can
  // miss a reserved word. The result is null for a word that isn't reserved, which is the normal
  // answer for a variable name. Nothing is written, so threads can search at the same time.
  const WordEntry* find(std::string_view word, uint64_t hash) const {
    // The low ten bits of the hash choose the first slot. For OR they come to 770, so the search
    // looks at 770, then 771 and so on while other words are in the way. The mask also wraps the
    // end of the table: after slot 1023 comes 1024 & 1023, which is 0. The loop needs no counter
    // because the size check below guarantees empty slots to stop at.
    for (size_t i = hash & kMask;; i = (i + 1) & kMask) {
      const Slot& s = slots_[i];
      // A free slot proves the word is absent: insert would have used this slot rather than walk
      // past it. This holds only because entries are never removed; a removal that simply emptied
      // a slot would cut off the words stored behind it.
      if (s.entry == nullptr) return nullptr;
      // Different words can share a slot or be pushed into a neighbour's, so the full text decides
      // and not the hash. The comparison covers length and bytes, which keeps LOCATE apart from
      // LOCATE2 and a short form apart from its long one.
      if (s.word == word) return s.entry;
    }
  }

 private:
  // It must stay a power of two, or the mask below would no longer reach every slot.
  static constexpr size_t kSize = 1024;  // more than three times the words
  // 1023, ten one bits: hash & kMask equals hash % 1024 without a division. The insert and find
  // steps must use the same mask, or they would follow different paths through the table.
  static constexpr size_t kMask = kSize - 1;
  // Stops the build when the rows get too many: 341 rows pass, as 341 * 3 is 1023, and 342 give
  // 1026 and fail. At least 683 slots therefore stay empty, which keeps probe runs short and is
  // what ends the loops in find and insert for a word that isn't there. When new rows trip this,
  // double kSize; the mask follows by itself.
  static_assert(std::size(kWordRows) * 3 < kSize);

  // Holds views only: the text and the entry both belong to kWordRows, which outlives the table.
  // Storing the word as a string_view means its length is measured once, at insertion, and not
  // again at every comparison.
  struct Slot {
    std::string_view word;
    // Null marks the slot as free. This field is the test for that, not the word, so an entry
    // passed to insert must never be null: its slot would count as free, ending searches early and
    // being overwritten by a later word.
    const WordEntry* entry = nullptr;
  };

  // Follows the same path as find, from the same start and with the same step, so that a later
  // search meets the word before it meets a free slot. It does not check for a full table; the
  // compile-time limit on the rows takes care of that.
  void insert(std::string_view word, const WordEntry* entry) {
    // Computed here, while find receives its hash from outside. The two agree only as long as
    // callers use wordHash, so a change of hash function has to reach both sides together.
    size_t i = wordHash(word) & kMask;
    // Walks over slots taken by other words. Each occupied slot must be compared before moving on,
    // because a repeat of the word can only be recognised along this path.
    while (slots_[i].entry != nullptr) {
      // Leaving here keeps the earlier entry and adds no second slot. Moving a repeated word's
      // rows around in the array therefore changes what findWord answers, though wordAt still
      // lists both rows.
      if (slots_[i].word == word) return;  // the first row of a word wins
      i = (i + 1) & kMask;
    }
    // The first free slot on the path. Leaving a gap before the word would make find stop at the
    // gap and report the word as unknown.
    slots_[i] = Slot{word, entry};
  }

  // A fixed array inside the object, so building the table allocates nothing. The one instance is
  // a function-local static and takes no stack space, which matters with 1024 slots of a view and
  // a pointer each.
  Slot slots_[kSize];
};

}  // namespace

// For callers that have hashed the word for another purpose, such as a word cache keyed by the
// same hash, so that it isn't hashed twice. The word must be upper-cased first and the hash taken
// from that form: a hash of "while" would start the search for WHILE at the wrong place. The view
// is used only during the call. A non-null result still says nothing about whether the word
// applies in the current mode; check its class and condition.
const WordEntry* findWord(std::string_view upperWord, uint64_t hash) {
  // Built at the first call, not at program start. C++ guarantees that the initialization of a
  // local static runs once even when several threads arrive together: the others wait until it is
  // complete. After that the table is const, so lookups need no lock.
  static const WordTable table;
  return table.find(upperWord, hash);
}

// Hashes the word and passes it on, so both forms give the same answer by construction. It does
// not upper-case its argument.
const WordEntry* findWord(std::string_view upperWord) { return findWord(upperWord, wordHash(upperWord)); }

// Counts rows, not distinct words: IF is one row, ENDIF and its short form ENDI are two, and a
// repeated word would count twice. It is the upper bound for the index of wordAt, and it comes
// from the array itself, so it follows when rows are added.
size_t wordCount() { return std::size(kWordRows); }

// Gives access by row position, in the order written above, and so can show a repeated row that
// findWord hides. Positions shift when rows are inserted, so an index shouldn't be stored beyond
// the build that produced it.
std::string_view wordAt(size_t index, const WordEntry** entry) {
  // The index is not checked: it must be below wordCount(), as in the loop of forEachWord. The
  // reference avoids copying the row and keeps the address taken next pointing into the static
  // array.
  const WordRow& row = kWordRows[index];
  // The entry is optional, so a caller that only lists spellings can leave the argument out. When
  // given, it receives a pointer to the shared row, the same one findWord returns for a word that
  // stands in one row only; the caller doesn't own it and must not free it.
  if (entry != nullptr) *entry = &row.entry;
  // Becomes a string_view over the string literal, so the text stays valid after the call and
  // nothing is allocated. Its length is in bytes, not characters, which differs for the Chinese
  // words.
  return row.word;
}

}  // namespace zel
