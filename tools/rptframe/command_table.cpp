/*
 * Holds the static table that ties each subcommand's name to the options it accepts, its operand
 * count, its usage text, its handler and a one-line summary. The option constants are shared
 * between rows, so an option is parsed the same way wherever it is accepted. A row's option list
 * is in the form parseArguments takes, while the usage texts are plain strings that nothing here
 * checks against it; a new option has to be added to both. commandTable builds the rows on its
 * first call and hands out the same vector from then on.
 */
#include "tools/rptframe/commands.h"

namespace rpttool {

namespace {

// In the output templates of these texts N stands for a number, S for a string and B for true or
// false. Adjacent literals are joined by the compiler, so each line needs its own \n.
constexpr std::string_view kIBookUsage =
    "usage: rptframe ibook [--encoding utf8|gbk] FILE\n"
    "\n"
    "Reads the inquiry-book definition in FILE with ParseIBookDefStr, every output\n"
    "starting zero or empty, and prints\n"
    "  {\"FixItemFlag\":N,\"RecordSelect\":S,\"SelectType\":N,\"FieldItemList\":S,\n"
    "   \"GetDataFormulaStr\":S,\"StartUpFormulaStr\":S,\"CalcFormulaStr\":S,\n"
    "   \"departments\":[{\"DeptName\":S,\"TotalF\":B,\"TotalS\":S,\"WCodes\":S,\"BCodes\":S}],\n"
    "   \"items\":[{\"ColName\":S,\"ItemType\":N,\"FieldName\":S,\"Width\":N,\"Decimals\":N,\n"
    "              \"Totalled\":B,\"UseFlag\":B,\"CtText\":S}]}\n";

// A preset is itself a KEY=VALUE pair, and both spellings keep it whole: --preset IBookQueryType=1
// takes the next argument as it is, and --preset=IBookQueryType=1 is cut at the first = only,
// leaving IBookQueryType=1 as the value.
constexpr std::string_view kQueryUsage =
    "usage: rptframe query [--preset KEY=VALUE ...] [--encoding utf8|gbk] FILE\n"
    "\n"
    "Reads the query definition in FILE with ParseIBookQueryDef. IBookQueryType,\n"
    "IBookId, IBookNo and IBookName, which a parse keeps, start at 0 or empty\n"
    "unless preset (--preset IBookQueryType=1). Prints\n"
    "  {\"IBookQueryType\":N,\"IBookId\":N,\"IBookNo\":S,\"IBookName\":S,\"OutputFlags\":N,\n"
    "   \"whereType\":N,\"whereDefStr\":S,\"paperWidthMm\":N,\"paperHeightMm\":N,\n"
    "   \"paperHvType\":N,\"fontName\":S,\"fontSize\":S,\"rowHeight\":S,\"firstColFix\":B,\n"
    "   \"GroupItems\":[S],\"GroupOrders\":[S],\"GroupRepeat\":[B],\"OrderItems\":[S],\n"
    "   \"OutItems\":[{\"name\":S,\"OutLen\":N,\"codeTblName\":S,\"codeFldName\":S,\n"
    "                 \"outCodeType\":N,\"outNameField\":S}],\n"
    "   \"terms\":[{\"number\":N,\"itemIndex\":N,\"compareStr\":N,\"formula\":S}]}\n";

// An empty TEXT still counts as the one operand: parseArguments stores "" as a positional, since
// it does not begin with two dashes.
constexpr std::string_view kChartLayoutUsage =
    "usage: rptframe chart-layout [--multi] [--encoding utf8|gbk] TEXT\n"
    "\n"
    "Reads the chart layout string TEXT with ParseChartLayoutDataStr (--multi: a\n"
    "multi-series chart) and prints the eleven integers as a JSON array.\n"
    "An empty TEXT (\"\") reads as the default layout.\n";

constexpr std::string_view kChartParamsUsage =
    "usage: rptframe chart-params [--encoding utf8|gbk] FILE\n"
    "\n"
    "Reads the chart parameter definition in FILE with GetChartParaArray and prints\n"
    "  [{\"caption\":S,\"KindCode\":N,\"DataType\":N,\"NotNull\":B,\"Continuation\":S,\n"
    "    \"DefaultValue\":S,\"ExtraText\":S}]\n";

// A lone - works directly as SEP because it is positional, but a SEP of two dashes must follow the
// end-of-options mark: split -- a--b -- gives the operands a--b and --. With the separator a
// comma, the text a,b, gives two pieces, or three with --keep-empty-last.
constexpr std::string_view kSplitUsage =
    "usage: rptframe split [--keep-empty-last] [--min N] [--encoding utf8|gbk] TEXT SEP\n"
    "\n"
    "Splits TEXT at SEP with SplitStringEx and prints the pieces as a JSON array.\n"
    "An empty last piece is dropped unless --keep-empty-last; a TEXT shorter than\n"
    "N bytes (--min, default 0) gives [].\n";

constexpr std::string_view kParseStringUsage =
    "usage: rptframe parse-string [--trim] [--encoding utf8|gbk] TEXT SEP\n"
    "\n"
    "Cuts TEXT at SEP with ParseString (with --trim: ParseString2, which trims the\n"
    "items and skips empty ones) into an empty list and prints it as a JSON array.\n";

// The length can differ from the size of the input file: a common Chinese character takes three
// bytes in UTF-8 and two in GBK, so 1000 of them are 3000 bytes in the file and 2000 in the count.
constexpr std::string_view kMemoUsage =
    "usage: rptframe memo [--encoding utf8|gbk] FILE\n"
    "\n"
    "Runs convMemoText on the text of FILE and prints {\"changed\":B,\"length\":N},\n"
    "the length in bytes of the (GBK) text afterwards.\n";

// The cells array is flat, so cols is needed to find a cell: counting from 0, row r and column c
// are at r * cols + c, which for row 2, column 1 of a 3-column result is 7.
constexpr std::string_view kSqlUsage =
    "usage: rptframe sql [--db NAME=sqlite:PATH ...] [--encoding utf8|gbk] DATABASE SQL\n"
    "\n"
    "Runs SQL on DATABASE (an alias defined by --db, or a connection string such as\n"
    "sqlite:PATH or postgresql://USER@HOST/DB) with getAnyArray and prints {\"rows\":N,\"cols\":N,\"cells\":[...]},\n"
    "the cells row by row, each null, a number, a boolean, a string or\n"
    "{\"bytes\":\"HEX\"} for a byte array. rows and cols are the counts as getAnyArray\n"
    "left them; both start at -1, so a count it never assigned prints as -1.\n"
    "getAnyArray reports no errors: a failed query gives an empty cells array.\n";

// A negative VALUE such as -5 needs no special spelling, because parseArguments treats a single
// dash as an option only for names declared singleDash, and this command has none.
constexpr std::string_view kConvertUnitsUsage =
    "usage: rptframe convert-units VALUE DPI FROM TO\n"
    "\n"
    "Converts the length VALUE from unit FROM to unit TO through pixels at DPI with\n"
    "ConvertUnits and prints the result as a JSON number. Units by name or number:\n"
    "mmPixel 0, mmLoMetric 1, mmHiMetric 2, mmLoEnglish 3, mmHiEnglish 4, mmTWIPS 5.\n";

// For a text of the letter a and one Chinese character, the GBK bytes are 1 (a), 2 (first half)
// and 3 (second half); only POS 2 gives true.
constexpr std::string_view kDbcsUsage =
    "usage: rptframe dbcs [--encoding utf8|gbk] POS TEXT\n"
    "\n"
    "Prints true when byte POS (1-based) of TEXT, as GBK, is the first byte of a\n"
    "double-byte character (PosCharIsDBCS), false otherwise.\n";

// --index is shifted by 2 but the D of --data is not: --index 3 puts the page text in entry 5,
// while --data 5=FILE also means entry 5. The \x escapes spell the font name in UTF-8; such an
// escape runs on through every hex digit that follows, so the space after the last one is what
// ends it.
constexpr std::string_view kPageReadUsage =
    "usage: rptframe page-read [--index N] [--data D=FILE ...] [--font NAME,SIZE] [--link-names] PAGE\n"
    "\n"
    "Reads one page with PreviewPageDataRead into an empty page record. The page\n"
    "data array holds the text of PAGE (as GBK) in entry N + 2 (N: --index, 0 by\n"
    "default) and the bytes of each --data FILE unchanged in entry D (a picture\n"
    "line's JPEG); other entries are null. --link-names sets UseLinkNames; the\n"
    "default font is \xe5\xae\x8b\xe4\xbd\x93 at 9 points. Prints\n"
    "  {\"CellCount\":N,\"PicCount\":N,\"LineCount\":N,\"RectCount\":N,\n"
    "   \"Cells\":[{\"Left\",\"Top\",\"Right\",\"Bottom\",\"Kind\",\"FontName\",\"Charset\",\n"
    "     \"FontColor\",\"FontSize\",\"FontStyle\",\"Text\",\"CellType\",\"ValueKind\",\n"
    "     \"LinkName\",\"Options\"}],\n"
    "   \"Lines\":[{\"Left\",\"Top\",\"Right\",\"Bottom\",\"PenStyle\",\"PenWidth\",\"PenColor\"}],\n"
    "   \"Rects\":[...as Lines...],\n"
    "   \"Pics\":[{\"Left\",\"Top\",\"Right\",\"Bottom\",\"Text\",\"Options\",\"Width\",\"Height\"}]}\n"
    "with the counted entries only; Width and Height are the decoded picture's.\n"
    "A faulty line ends the read: what was read before it is printed with \"error\".\n";

// All five operands are positional and their order matters; a negative coordinate such as -10 is
// read as an operand, not as an option.
constexpr std::string_view kPosValidUsage =
    "usage: rptframe pos-valid [--encoding utf8|gbk] FORMAT L T R B\n"
    "\n"
    "Asks posIsValid whether the rectangle L,T,R,B (as drawn) may be placed in the\n"
    "format of the format file FORMAT (docs/report-format-file.md) and prints\n"
    "  {\"valid\":B,\"ValidRect\":[L,T,R,B]}\n"
    "with the record's ValidRect afterwards.\n";

constexpr std::string_view kCardUnitValidUsage =
    "usage: rptframe card-unit-valid [--encoding utf8|gbk] FORMAT TOP BOTTOM\n"
    "\n"
    "Prints cardUnitIsValid(TOP, BOTTOM) for the format file FORMAT: true or false.\n";

// INDEX has no meaning without KIND: 0 4 names text 4, and 1 4 names field 4.
constexpr std::string_view kUnitMuchLineUsage =
    "usage: rptframe unit-much-line [--encoding utf8|gbk] FORMAT TOP BOTTOM KIND INDEX\n"
    "\n"
    "Prints unitMuchLine(TOP, BOTTOM, KIND, INDEX) for the format file FORMAT (KIND\n"
    "0: the element is text INDEX, 1: field INDEX): true or false.\n";

// A MoveLeft of -2.5 means that the elements can go 2.5 cm to the left.
constexpr std::string_view kMoveValUsage =
    "usage: rptframe move-val [--encoding utf8|gbk] FORMAT\n"
    "\n"
    "Runs GetMoveVal on the format file FORMAT and prints\n"
    "  {\"MoveLeft\":X,\"MoveRight\":X,\"MoveUp\":X,\"MoveDown\":X}\n"
    "in centimetres; leftward and upward room are negative.\n";

// --which is a bit mask: 1 selects the first stream, 2 the second and 3 both. The bar between
// --which and --selected is only documentation here, since an OptionSpec cannot express that two
// options exclude each other and parseArguments accepts both together.
constexpr std::string_view kPicPretreatUsage =
    "usage: rptframe pic-pretreat [--which N | --selected] [-o1 PNG] [-o2 PNG] [-o PNG] FORMAT\n"
    "\n"
    "Runs PicPretreatment on the format file FORMAT: with --which N (bit 0 the first\n"
    "stream, bit 1 the second; 3 by default) the overload that fills PicImage1 and\n"
    "PicImage2, with --selected the one that fills the holder of picture SelPic.\n"
    "-o1, -o2 and -o write PicImage1, PicImage2 and that holder as PNG files (an\n"
    "empty holder writes none). Prints\n"
    "  {\"PicImage1\":{\"Width\":N,\"Height\":N,\"empty\":B},\"PicImage2\":{...},\n"
    "   \"PicImages\":[{...} for each picture element]}\n"
    "A stream that is no JPEG picture fails (exit 1, \"error\").\n";

// The two forms take different numbers of operands, one CHART or DATABASE and SQL, which is why
// the chart row ends with an extra 2. --sql is a plain flag, so the DATABASE after it stays an
// operand. Values holds one series after another: with LabelCount 3, series 1, category 2 is
// Values[5]. Red in the low byte makes pure red 255 and pure blue 16711680.
constexpr std::string_view kChartUsage =
    "usage: rptframe chart [--mono] [-o FILE.jpg] [--model] [--encoding utf8|gbk] CHART\n"
    "       rptframe chart --sql [--db NAME=sqlite:PATH ...] DATABASE SQL [options]\n"
    "\n"
    "Draws a chart with BuildChartTmpFile (in colour unless --mono) into a new\n"
    "temporary JPEG file, which is left for the caller, and prints\n"
    "  {\"failed\":B,\"file\":S}\n"
    "failed is true only when the chart's series could not be made. -o copies the\n"
    "picture to FILE.jpg. --model adds \"chart\": the chart as configured before\n"
    "drawing (null when its series could not be made):\n"
    "  {\"title\":{\"visible\":B,\"text\":S,\"fontName\":S,\"fontSize\":N,\"color\":N},\n"
    "   \"footer\":{\"visible\":B,\"text\":S,\"fontSize\":N},\n"
    "   \"legend\":{\"visible\":B,\"alignment\":S,\"topPos\":N,\"symbolWidth\":N,\"textStyle\":S},\n"
    "   \"view3d\":{\"on\":B,\"orthogonal\":B,\"depth\":N,\"walls\":B},\n"
    "   \"series\":[{\"kind\":S,\"title\":S,\"color\":N,\"hatch\":S,\"lineStyle\":S,\n"
    "     \"penWidth\":N,\"pointShape\":S,\"pointSize\":N,\"marks\":{\"visible\":B,\n"
    "     \"style\":S,\"background\":N,\"outlineStyle\":S},\n"
    "     \"points\":[{\"label\":S,\"value\":N,\"color\":N}]}]}\n"
    "with colours as numbers, red in the low byte.\n"
    "\n"
    "CHART is a JSON object with the members of the chart record: ChartType (0 bar,\n"
    "1 horizontal bar, 2 area, 3 line, 4 fast line, 5 point, 6 pie), StyleParam,\n"
    "LegendPos (0 right, 1 left, 2 top, 3 bottom), MarksMode, LabelWrap (0 to 3),\n"
    "Width, Height, Title, SeriesCount (0: one series), LabelCount, SeriesNames,\n"
    "Labels and Values (series s, category j at s * LabelCount + j). Members left\n"
    "out are 0 or empty.\n"
    "\n"
    "With --sql the record comes from a query on DATABASE (an alias defined by --db,\n"
    "or sqlite:PATH): the first column gives the labels, each further column one\n"
    "series named by the column (one such column: a single-series chart), 800 x 500\n"
    "pixels. These options set the record's members, with CHART or --sql:\n"
    "  --type N  --style N  --legend N  --marks N  --wrap N  --width N  --height N\n"
    "  --title TEXT\n"
    "\n"
    "Exit status 1 when no picture was written (the reason on stderr and in \"error\").\n";
// The synopsis shows -o without brackets, but parseArguments does not insist on it: an OptionSpec
// has no field for a required option, so a command line without -o still parses.
constexpr std::string_view kPaintFormatUsage =
    "usage: rptframe paint-format [--ops FILE] [--encoding utf8|gbk] -o PNG FORMAT\n"
    "\n"
    "Paints the format file FORMAT (docs/report-format-file.md) with a TRFmtPanel\n"
    "of PageWidth x PageHeight pixels on white paper: pictures, grid, table,\n"
    "header and footer lines, free elements and the overlay of its EditType. Writes\n"
    "the PNG, and with --ops the drawing operations as JSON lines\n"
    "(docs/page-recordings.md). Prints {\"png\":S,\"width\":N,\"height\":N,\"ops\":N}.\n";
// W,H is a single argument. Written with a space, as in --size 800, 40, the value would be "800,"
// and the 40 would become an operand.
constexpr std::string_view kPaintRulerUsage =
    "usage: rptframe paint-ruler --align top|left --size W,H [--ops FILE]\n"
    "                            [--encoding utf8|gbk] -o PNG FORMAT\n"
    "\n"
    "Paints one TTopRuler of W x H pixels over the format file FORMAT: the top ruler\n"
    "(scale, column letters) or the left one (scale, row bands or letters, page\n"
    "header and footer). PNG, --ops and output as for paint-format.\n";
// Status 2 is also what a usage error gives, so a script needs the message, not the status, to
// tell a missing display from a bad command line.
constexpr std::string_view kShowFormatUsage =
    "usage: rptframe show-format [--encoding utf8|gbk] FORMAT\n"
    "\n"
    "Shows the format file FORMAT as paint-format paints it, with its top and left\n"
    "rulers, in a window on the display that DISPLAY names, and waits until the\n"
    "window is closed (its Close box or Esc). Prints {\"closed\":true}; exit status\n"
    "2 when no display answers.\n";
// The options are those of paint-page without -o and --ops, as this command draws to a window. An
// option added to how a page is read or selected belongs in both texts and both rows.
constexpr std::string_view kShowPageUsage =
    "usage: rptframe show-page --size W,H [--select N] [--index N] [--data D=FILE ...]\n"
    "                          [--font NAME,SIZE] [--link-names] [--encoding utf8|gbk] PAGE\n"
    "\n"
    "Shows PAGE as paint-page paints it, in a window on the display that DISPLAY\n"
    "names, and waits until the window is closed (its Close box or Esc). Prints\n"
    "{\"closed\":true}; exit status 2 when no display answers.\n";
// --index, --data, --font and --link-names are the options of page-read, since the page is read in
// the same way before it is painted.
constexpr std::string_view kPaintPageUsage =
    "usage: rptframe paint-page --size W,H [--select N] [--index N] [--data D=FILE ...]\n"
    "                           [--font NAME,SIZE] [--link-names] [--ops FILE]\n"
    "                           [--encoding utf8|gbk] -o PNG PAGE\n"
    "\n"
    "Reads PAGE as page-read does and paints it with a TRmodiPanel of W x H pixels\n"
    "on white: pictures, lines, rectangles, then cells with formatted numbers and\n"
    "wrapped or justified texts. --select N highlights cell N (emCellSel). PNG,\n"
    "--ops and output as for paint-format; a faulty page line paints what was read\n"
    "before it and fails with \"error\" (exit 1).\n";

// The default paper of 2100,2970 counts tenths of a millimetre, which is 210 x 297 mm; at 96 dpi
// that is about 794 x 1123 pixels. --printer, --pdf and --jpeg are shown as alternatives, but the
// parser takes them as three independent options.
constexpr std::string_view kPrintUsage =
    "usage: rptframe print [--index N] [--data D=FILE ...] [--font NAME,SIZE] [--link-names]\n"
    "                      [--paper W,H] [--units U] [--orientation portrait|landscape]\n"
    "                      [--from N] [--to M] [--printer NAME | --pdf FILE | --jpeg NAME.jpg]\n"
    "                      [--encoding utf8|gbk] PAGE...\n"
    "\n"
    "Draws every PAGE (read as page-read does) with a TRmodiPanel into one recorded\n"
    "page of a TPrintPreview whose paper is W x H in units U (default 2100,2970 in\n"
    "mmLoMetric: A4), then prints pages N to M (default: all) with PrintPages: to the\n"
    "CUPS queue NAME (default: the default queue), to the PDF file FILE, or to JPEG\n"
    "pictures NAME.jpg, NAME_1.jpg, ... Each 96-dpi page keeps its size in\n"
    "millimetres at any printer resolution. Prints\n"
    "  {\"pages\":N,\"printed\":N,\"files\":[S],\"job\":ID}\n"
    "(job: the CUPS job number, null unless printed to a queue), with progress on\n"
    "stderr for long jobs. Without a printer (only --pdf makes one) it says so and\n"
    "exits 1; a range that selects nothing prints nothing and exits 0.\n";

// The two forms share one row, so its option list is the union of both: -o for the picture and
// --window for the display. The bracketed page-read options stand for --index, --data, --font and
// --link-names, all of which the row lists.
constexpr std::string_view kPreviewUsage =
    "usage: rptframe preview --zoom N|width|height|fit --size W,H [--page K] [--paper W,H]\n"
    "                        [--units U] [--orientation portrait|landscape] [page-read options]\n"
    "                        [--encoding utf8|gbk] -o PNG PAGE...\n"
    "\n"
    "Records every PAGE as print does and saves a picture of a W x H TPrintPreview\n"
    "showing page K (default 1) at the zoom: sheet, shadow and scroll bars. Prints\n"
    "  {\"png\":S,\"pages\":N,\"page\":K,\"sheet\":[LEFT,TOP,WIDTH,HEIGHT]}\n"
    "\n"
    "       rptframe preview --window [--zoom N|width|height|fit] [--size W,H] [--page K]\n"
    "                        [paper and page-read options] PAGE...\n"
    "\n"
    "Shows the preview in a window on the display that DISPLAY names (W x H, default\n"
    "800 x 600, zoomed to fit by default) and waits until it is closed (its Close box\n"
    "or Esc). Prints {\"closed\":true,\"pages\":N}; exit status 2 without a display.\n";

// The match is exact, with no tolerance: 2100 2970 finds an A4 entry of that size, while 2100 2969
// does not and gives 256 unless some paper has just those measures.
constexpr std::string_view kPaperCodeUsage =
    "usage: rptframe paper-code [--printer NAME] W H\n"
    "\n"
    "Prints the paper code of a paper of W x H tenths of a millimetre: the code of the\n"
    "first paper of the printer (default: the default queue) of exactly that size,\n"
    "256 when none matches; without a printer, or when it lists no paper, the\n"
    "standard codes 1-47 and 50-68 (the message about it goes to stderr).\n";

// An unreachable server is reported as an empty list, so the output alone does not tell it from a
// server without queues.
constexpr std::string_view kPrintersUsage =
    "usage: rptframe printers\n"
    "\n"
    "Prints the queues of the CUPS server ([] when none answers):\n"
    "  [{\"name\":S,\"default\":B,\"resolution\":[X,Y],\n"
    "    \"papers\":[{\"name\":S,\"code\":N,\"size\":[W,H]}]}]\n"
    "with paper sizes in tenths of a millimetre.\n";

// After the name come takesValue and repeatable, then optionally singleDash. They are all bool, so
// a swapped pair still compiles: {false, true} would turn a single-valued option into a repeatable
// flag. A repeatable option keeps its values in command-line order for Arguments::values.
constexpr OptionSpec kPresetOption{"preset", true, true};
// A flag is stored with an empty value, so has() is the test for it; --multi=1 is a UsageError.
constexpr OptionSpec kMultiOption{"multi", false, false};
constexpr OptionSpec kKeepEmptyLastOption{"keep-empty-last", false, false};
// The value is kept as text and nothing here checks that it is a number. Giving --min twice is a
// UsageError, as for every option that is not repeatable.
constexpr OptionSpec kMinOption{"min", true, false};
constexpr OptionSpec kTrimOption{"trim", false, false};
// Repeatable so that one command line can define several aliases; each value is a whole
// NAME=sqlite:PATH pair, still to be split by its reader.
constexpr OptionSpec kDbOption{"db", true, true};
constexpr OptionSpec kIndexOption{"index", true, false};
// As with --db, --data=5=a.jpg reaches the handler as 5=a.jpg, because only the first = separates
// name and value.
constexpr OptionSpec kDataOption{"data", true, true};
// The only command whose -o names a directory; it shares kOutputOption, which just says that a
// value follows.
constexpr std::string_view kGalleryUsage =
    "usage: rptframe gallery -o DIR\n"
    "\n"
    "Paints every control of the framework in its typical states as PNG files in\n"
    "DIR (made when missing): the colour, font and line-style pickers closed and\n"
    "dropped down, the data-aware check box in its three states, the drag check\n"
    "list before, while and after dragging, the format panel with its rulers and\n"
    "the modification panel with and without a selected cell.\n"
    "Prints {\"files\":[S]}.\n";

// Accepted by the five commands that read page data: page-read, paint-page, show-page, print and
// preview. NAME,SIZE is one value, so a font name containing spaces has to be quoted in the shell.
constexpr OptionSpec kFontOption{"font", true, false};
constexpr OptionSpec kLinkNamesOption{"link-names", false, false};
constexpr OptionSpec kWhichOption{"which", true, false};
constexpr OptionSpec kSelectedOption{"selected", false, false};
// The final true sets singleDash, which permits -o1 FILE beside --o1 FILE. Without it, -o1 would
// be taken as an operand and FILE as another.
constexpr OptionSpec kOutput1Option{"o1", true, false, true};
constexpr OptionSpec kOutput2Option{"o2", true, false, true};
// Names are compared whole, so -o does not catch -o1 or -o2. For the same reason a value cannot be
// glued on: -oa.png is an operand, while -o a.png and -o=a.png both work.
constexpr OptionSpec kOutputOption{"o", true, false, true};
constexpr OptionSpec kMonoOption{"mono", false, false};
constexpr OptionSpec kWindowOption{"window", false, false};
constexpr OptionSpec kModelOption{"model", false, false};
// Takes no value even though a query follows it; the query text is the second operand.
constexpr OptionSpec kSqlOption{"sql", false, false};
// These chart options hold one value each. Arguments::value gives nullopt for one left out, which
// keeps "not given" distinct from a given 0.
constexpr OptionSpec kTypeOption{"type", true, false};
constexpr OptionSpec kStyleOption{"style", true, false};
constexpr OptionSpec kLegendOption{"legend", true, false};
constexpr OptionSpec kMarksOption{"marks", true, false};
constexpr OptionSpec kWrapOption{"wrap", true, false};
constexpr OptionSpec kWidthOption{"width", true, false};
constexpr OptionSpec kHeightOption{"height", true, false};
constexpr OptionSpec kTitleOption{"title", true, false};
// Shared by the three paint commands, which write their drawing operations next to the PNG.
constexpr OptionSpec kOpsOption{"ops", true, false};
constexpr OptionSpec kAlignOption{"align", true, false};
// One W,H pair for the rulers, page panels and preview; the chart command instead has separate
// --width and --height.
constexpr OptionSpec kSizeOption{"size", true, false};
constexpr OptionSpec kPaperOption{"paper", true, false};
constexpr OptionSpec kUnitsOption{"units", true, false};
constexpr OptionSpec kOrientationOption{"orientation", true, false};
// --from and --to are independent, so a range may be open at either end: --from 3 alone runs to
// the last page.
constexpr OptionSpec kFromOption{"from", true, false};
constexpr OptionSpec kToOption{"to", true, false};
// Used by print to choose the target queue and by paper-code to choose whose papers are searched.
constexpr OptionSpec kPrinterOption{"printer", true, false};
constexpr OptionSpec kPdfOption{"pdf", true, false};
constexpr OptionSpec kJpegOption{"jpeg", true, false};
// The value may be a number or one of the words width, height and fit, so it cannot go straight to
// parseIntegerArgument.
constexpr OptionSpec kZoomOption{"zoom", true, false};
constexpr OptionSpec kPageOption{"page", true, false};
constexpr OptionSpec kSelectOption{"select", true, false};

}  // namespace

// A row gives the name, the accepted options, the number of operands, the usage text, the handler
// and the summary. Only chart, print and preview add a last entry, which widens the operand count:
// chart takes 1 or 2, the other two any number from 1 up. Keep the count in step with the operands
// in the usage text, as in pos-valid with FORMAT L T R B and 5. --help and --encoding are not
// listed, because findOption adds them for every command.
const std::vector<CommandDef>& commandTable() {
  // ORDER COMMANDS
  static const std::vector<CommandDef> commands = {
      {"ibook", {}, 1, kIBookUsage, runIBook,
       "Reads a stored inquiry-book definition: its departments, items and formulas."},
      {"query", {kPresetOption}, 1, kQueryUsage, runQuery,
       "Reads a stored query definition: paper, fonts, groups, output items, terms."},
      {"chart-layout", {kMultiOption}, 1, kChartLayoutUsage, runChartLayout,
       "Reads a chart layout string: chart type, legend, marks and sizes."},
      {"chart-params", {}, 1, kChartParamsUsage, runChartParams,
       "Reads a chart parameter definition: each parameter's caption, kind and default."},
      {"chart",
       {kMonoOption, kOutputOption, kModelOption, kSqlOption, kDbOption, kTypeOption, kStyleOption, kLegendOption,
        kMarksOption, kWrapOption, kWidthOption, kHeightOption, kTitleOption},
       1, kChartUsage, runChart, "Draws a chart record, or a query's rows, as a JPEG picture.", 2},
      {"split", {kKeepEmptyLastOption, kMinOption}, 2, kSplitUsage, runSplit,
       "Splits a text at a separator, as the definition texts are split."},
      {"parse-string", {kTrimOption}, 2, kParseStringUsage, runParseString,
       "Cuts a text into a list at a separator, optionally trimming the items."},
      {"memo", {}, 1, kMemoUsage, runMemo,
       "Adjusts a long memo text so its first 8080 bytes end on a whole character."},
      {"sql", {kDbOption}, 2, kSqlUsage, runSql,
       "Runs a query on a database and prints its rows as one array of cells."},
      {"convert-units", {}, 4, kConvertUnitsUsage, runConvertUnits,
       "Converts a length between pixels, millimetres, inches and twips."},
      {"dbcs", {}, 2, kDbcsUsage, runDbcs,
       "Tells whether a byte of a text starts a Chinese (double-byte) character."},
      {"page-read", {kIndexOption, kDataOption, kFontOption, kLinkNamesOption}, 1, kPageReadUsage, runPageRead,
       "Reads a rendered page's data lines: its cells, texts, lines, rectangles, pictures."},
      {"pos-valid", {}, 5, kPosValidUsage, runPosValid,
       "Tells whether an element may be placed at a rectangle of a report format."},
      {"card-unit-valid", {}, 3, kCardUnitValidUsage, runCardUnitValid,
       "Tells whether a vertical span of a card format may hold an element."},
      {"unit-much-line", {}, 5, kUnitMuchLineUsage, runUnitMuchLine,
       "Tells whether a repeating element may occupy a vertical span alone."},
      {"move-val", {}, 1, kMoveValUsage, runMoveVal,
       "How far a format's elements can move left, right, up and down, in centimetres."},
      {"pic-pretreat", {kWhichOption, kSelectedOption, kOutput1Option, kOutput2Option, kOutputOption}, 1,
       kPicPretreatUsage, runPicPretreat,
       "Prepares a format's pictures with their brightness offsets and writes them as PNG."},
      {"paint-format", {kOutputOption, kOpsOption}, 1, kPaintFormatUsage, runPaintFormat,
       "Paints a report format as the format editor shows it, to PNG and drawing operations."},
      {"paint-ruler", {kAlignOption, kSizeOption, kOutputOption, kOpsOption}, 1, kPaintRulerUsage, runPaintRuler,
       "Paints the top or left ruler of a report format, to PNG and drawing operations."},
      {"paint-page",
       {kSizeOption, kSelectOption, kIndexOption, kDataOption, kFontOption, kLinkNamesOption, kOutputOption,
        kOpsOption},
       1, kPaintPageUsage, runPaintPage,
       "Paints a rendered page's data as the modification panel shows it, to PNG and operations."},
      {"show-format", {}, 1, kShowFormatUsage, runShowFormat,
       "Shows a report format with its rulers in a real window on the desktop, until it is closed."},
      {"show-page", {kSizeOption, kSelectOption, kIndexOption, kDataOption, kFontOption, kLinkNamesOption}, 1,
       kShowPageUsage, runShowPage, "Shows a rendered page's data in a real window on the desktop, until it is closed."},
      {"print",
       {kIndexOption, kDataOption, kFontOption, kLinkNamesOption, kPaperOption, kUnitsOption, kOrientationOption,
        kFromOption, kToOption, kPrinterOption, kPdfOption, kJpegOption},
       1, kPrintUsage, runPrint, "Prints rendered pages through the print preview: to CUPS, PDF or JPEG.", kNoLimit},
      {"preview",
       {kIndexOption, kDataOption, kFontOption, kLinkNamesOption, kPaperOption, kUnitsOption, kOrientationOption,
        kZoomOption, kSizeOption, kPageOption, kOutputOption, kWindowOption},
       1, kPreviewUsage, runPreview, "Pictures the print preview showing rendered pages.", kNoLimit},
      {"paper-code", {kPrinterOption}, 2, kPaperCodeUsage, runPaperCode,
       "The paper code of a size, from the printer's papers or the standard table."},
      {"printers", {}, 0, kPrintersUsage, runPrinters, "Lists the CUPS printers with resolution and papers."},
      {"gallery", {kOutputOption}, 0, kGalleryUsage, runGallery,
       "Paints every control of the framework in its typical states, as PNG files."},
  };
  // The local static is built once, on the first call, and initialisation is thread-safe. It is
  // const and lives until program exit, so references to rows and the OptionSpec pointers that
  // findOption takes from their lists stay valid throughout the run.
  return commands;
}

}  // namespace rpttool
