/* The ZEL grammar: 303 numbered rules over the lexer's tokens.

   Rule numbers are fixed; the interpreter runs the action of a rule by its
   number at the moment the rule is reduced. Only the automaton is taken
   from here: make_tables.py turns bison's report of it into the tables of
   our own LR driver, and this file carries no actions.

   Every shift/reduce conflict is settled by the precedences below
   (%expect 0). The six reduce/reduce conflicts left are NULL in an
   expression list: rule 162 (num_expr: NULL) is the earlier rule and wins
   over rules 298 and 303, which are therefore never reduced. */

/* GLR only so that bison accepts %expect-rr; the automaton is plain LALR(1). */
%glr-parser
%expect 0
%expect-rr 6
%define lr.default-reduction consistent
%start program

%token IF 257
%token THEN 258
%token ELSE 259
%token ENDIF 260
%token WHILE 261
%token CONTINUE 262
%token BREAK 263
%token ENDWHILE 264
%token END 265
%token RARRAY 266
%token SARRAY 267
%token LARRAY 268
%token DARRAY 269
%token NUM_ARRAY 270
%token STR_ARRAY 271
%token BOOL_ARRAY 272
%token DATE_ARRAY 273
%token NUMBER 274
%token STRING 275
%token BOOLEAN 276
%token DATE 277
%token NEW_VAR 278
%token NUM_VAR 279
%token STR_VAR 280
%token BOOL_VAR 281
%token DATE_VAR 282
%token NUM_FIELD 283
%token STR_FIELD 284
%token BOOL_FIELD 285
%token DATE_FIELD 286
%token NUM_DSFIELD 287
%token STR_DSFIELD 288
%token BOOL_DSFIELD 289
%token DATE_DSFIELD 290
%token NULL 291
%token ISDATE 292
%token TODATE 293
%token TOSTR 294
%token CTOSTR 295
%token FORMAT 296
%token TODAY 297
%token NOW 298
%token YEAROF 299
%token MONTHOF 300
%token DAYOF 301
%token ISNULL 302
%token PRECISION 303
%token INT 304
%token VAL 305
%token LENGTH 306
%token SAMETXT 307
%token DUPESTR 308
%token LIKESTR 309
%token LOWERSTR 310
%token UPPERSTR 311
%token POS 312
%token JPG 313
%token TRIM 314
%token LTRIM 315
%token RTRIM 316
%token LEFTSTR 317
%token RIGHTSTR 318
%token MIDSTR 319
%token CHR 320
%token ORD 321
%token RANDOM 322
%token GET_TEXT_FIELD 323
%token GET_NUM_FIELD 324
%token YEAR_REPORT 325
%token QUARTER_REPORT 326
%token QUARTER_REPORT_TOTAL 327
%token MONTH_REPORT 328
%token MONTH_REPORT_TOTAL 329
%token TENDAY_REPORT 330
%token TENDAY_REPORT_TOTAL 331
%token DAY_REPORT 332
%token DAY_REPORT_TOTAL 333
%token CUMULATIVE 334
%token LAST_YEAR_SAME 335
%token CODE_NAME 336
%token VOUCHER_TYPE_NAME 337
%token EXPORT_DEAL_RMB 338
%token EXPORT_DEAL_USD 339
%token EXPORT_DEAL_FCY 340
%token IMPORT_DEAL_RMB 341
%token IMPORT_DEAL_USD 342
%token IMPORT_DEAL_FCY 343
%token GETNVAR 344
%token SETNVAR 345
%token SELECTINTO 346
%token SQLEXECUTE 347
%token OPEN 348
%token CLOSE 349
%token BOF 350
%token EOF 351
%token RECORDCOUNT 352
%token FIELDCOUNT 353
%token NEXT 354
%token PRIOR 355
%token FIRST 356
%token LAST 357
%token MOVEBY 358
%token LOCATE 359
%token LOCATE2 360
%token FILTER 361
%token ONFILTER 362
%token OFFFILTER 363
%token FNEXT 364
%token FPRIOR 365
%token FFIRST 366
%token FLAST 367
%token GETBOOKMARK 368
%token GOBOOKMARK 369
%token FREEBOOKMARK 370
%token EDIT 371
%token APPEND 372
%token INSERT 373
%token DELETE 374
%token POST 375
%token REFRESH 376
%token RREFRESH 377
%token MESSAGE 378
%token MBOX 379
%token KMBOX 380
%token YMBOX 381
%token CMBOX 382
%token IBOX 383
%token SBOX 384
%token SBMSG 385
%token GAUGE 386
%token CLKCANCEL 387
%token CSBOX 388
%token MAKE_VOUCHER 389
%token END_MAKE_VOUCHER 390
%token ENGLISH_DATE 391
%token CHINESE_RMB_AMOUNT 392
%token CHINESE_USD_AMOUNT 393
%token CHINESE_NUMBER 394
%token ENGLISH_NUMBER2 395
%token ENGLISH_NUMBER 396
%token ENGLISH_AMOUNT 397
%token RMB_RATE 398
%token USD_RATE 399
%token DEBIT_CREDIT 400
%token GE 401
%token LE 402
%token NE 403
%token EQ 404
%token NOT 405
%token AND 406
%token OR 407
%token SHR 408
%token SHL 409
%token BITAND 411
%token BITOR 412

/* Precedence, loosest first. Tokens here are look-aheads; a rule takes the
   level of its last terminal unless it says %prec. */
%precedence BARE          /* a bare balance reference or IBOX yields to '(' and '[' */
%precedence NULLFORM      /* NULL or NEW_VAR before a line end or ')' is the statement form */
%precedence ':'           /* the branch after ':' takes every operator that follows */
%left BOOLOP AND OR '>' '<' GE LE NE EQ   /* NOT, AND, OR and comparisons of booleans */
%precedence '?'           /* the condition binds tighter than NOT, AND, OR */
%precedence COMPARE       /* a comparison of numbers, strings or dates is complete */
%left SHR SHL BITAND BITOR
%left '+' '-'
%left '*' '/'
%right '&'                /* '&' with its account code; the unary sign takes this level */
%precedence '.'           /* the dataset suffix takes the nearest numeric operand */
%precedence '\n' ')' '(' '['
/* Whatever can start a numeric or string expression: after '&' it is the
   account code, never the start of the next statement. */
%precedence NUM_ARRAY STR_ARRAY BOOL_ARRAY DATE_ARRAY NUMBER STRING BOOLEAN DATE NUM_VAR
            STR_VAR BOOL_VAR DATE_VAR NUM_FIELD STR_FIELD BOOL_FIELD DATE_FIELD
            NUM_DSFIELD STR_DSFIELD BOOL_DSFIELD DATE_DSFIELD ISDATE TODATE TOSTR CTOSTR
            FORMAT TODAY NOW YEAROF MONTHOF DAYOF ISNULL PRECISION INT VAL LENGTH SAMETXT
            DUPESTR LIKESTR LOWERSTR UPPERSTR POS JPG TRIM LTRIM RTRIM LEFTSTR RIGHTSTR
            MIDSTR CHR ORD RANDOM GET_TEXT_FIELD GET_NUM_FIELD YEAR_REPORT QUARTER_REPORT
            QUARTER_REPORT_TOTAL MONTH_REPORT MONTH_REPORT_TOTAL TENDAY_REPORT
            TENDAY_REPORT_TOTAL DAY_REPORT DAY_REPORT_TOTAL CUMULATIVE LAST_YEAR_SAME
            CODE_NAME VOUCHER_TYPE_NAME EXPORT_DEAL_RMB EXPORT_DEAL_USD EXPORT_DEAL_FCY
            IMPORT_DEAL_RMB IMPORT_DEAL_USD IMPORT_DEAL_FCY GETNVAR SELECTINTO SQLEXECUTE
            OPEN KMBOX YMBOX CMBOX IBOX GAUGE CLKCANCEL END_MAKE_VOUCHER ENGLISH_DATE
            CHINESE_RMB_AMOUNT CHINESE_USD_AMOUNT CHINESE_NUMBER ENGLISH_NUMBER2
            ENGLISH_NUMBER ENGLISH_AMOUNT RMB_RATE USD_RATE NULL NEW_VAR NOT '#'

%%

program
  : statement  /* 1 */
  | program statement  /* 2 */
  ;

statement
  : '\n'  /* 3 */
  | assign_target '=' num_expr '\n'  /* 4 */
  | assign_target '=' str_expr '\n'  /* 5 */
  | assign_target '=' bool_expr '\n'  /* 6 */
  | assign_target '=' date_expr '\n'  /* 7 */
  | assign_target '=' NULL '\n'  /* 8 */
  | assign_target '=' NEW_VAR '\n'  /* 9 */
  | num_array_elem '=' num_expr '\n'  /* 10 */
  | str_array_elem '=' str_expr '\n'  /* 11 */
  | bool_array_elem '=' bool_expr '\n'  /* 12 */
  | date_array_elem '=' date_expr '\n'  /* 13 */
  | num_array_elem '=' NULL '\n'  /* 14 */
  | str_array_elem '=' NULL '\n'  /* 15 */
  | bool_array_elem '=' NULL '\n'  /* 16 */
  | date_array_elem '=' NULL '\n'  /* 17 */
  | NUM_FIELD '=' num_expr '\n'  /* 18 */
  | STR_FIELD '=' str_expr '\n'  /* 19 */
  | BOOL_FIELD '=' bool_expr '\n'  /* 20 */
  | DATE_FIELD '=' date_expr '\n'  /* 21 */
  | NUM_FIELD '=' NULL '\n'  /* 22 */
  | STR_FIELD '=' NULL '\n'  /* 23 */
  | BOOL_FIELD '=' NULL '\n'  /* 24 */
  | DATE_FIELD '=' NULL '\n'  /* 25 */
  | NUM_DSFIELD '=' num_expr '\n'  /* 26 */
  | STR_DSFIELD '=' str_expr '\n'  /* 27 */
  | BOOL_DSFIELD '=' bool_expr '\n'  /* 28 */
  | DATE_DSFIELD '=' date_expr '\n'  /* 29 */
  | NUM_DSFIELD '=' NULL '\n'  /* 30 */
  | STR_DSFIELD '=' NULL '\n'  /* 31 */
  | BOOL_DSFIELD '=' NULL '\n'  /* 32 */
  | DATE_DSFIELD '=' NULL '\n'  /* 33 */
  | num_expr '\n'  /* 34 */
  | str_expr '\n'  /* 35 */
  | bool_expr '\n'  /* 36 */
  | date_expr '\n'  /* 37 */
  | NULL '\n'  /* 38 */
  | array_decl_kind NEW_VAR '[' num_expr ']' '\n'  /* 39 */
  | IF bool_expr  /* 40 */
  | IF bool_expr THEN  /* 41 */
  | ELSE  /* 42 */
  | ENDIF '\n'  /* 43 */
  | WHILE bool_expr  /* 44 */
  | ENDWHILE '\n'  /* 45 */
  | CONTINUE '\n'  /* 46 */
  | BREAK '\n'  /* 47 */
  | MBOX '(' str_expr ')' '\n'  /* 48 */
  | MBOX '(' str_expr ',' str_expr ')' '\n'  /* 49 */
  | SBOX '\n'  /* 50 */
  | SBOX '(' ')' '\n'  /* 51 */
  | SBOX '(' str_expr ')' '\n'  /* 52 */
  | SBOX '(' str_expr ',' str_expr ')' '\n'  /* 53 */
  | SBOX '(' str_expr ',' str_expr ',' num_expr ',' num_expr ')' '\n'  /* 54 */
  | CSBOX '\n'  /* 55 */
  | GAUGE '=' num_expr '\n'  /* 56 */
  | SBMSG '=' str_expr '\n'  /* 57 */
  | IBOX '(' STR_ARRAY ')' '\n'  /* 58 */
  | IBOX '(' STR_ARRAY ',' str_expr ')' '\n'  /* 59 */
  | IBOX '(' STR_ARRAY ',' str_expr ',' str_expr ')' '\n'  /* 60 */
  | MESSAGE expr_list '\n'  /* 61 */
  | END '\n'  /* 62 */
  | num_expr '.' NEXT '\n'  /* 63 */
  | num_expr '.' PRIOR '\n'  /* 64 */
  | num_expr '.' LAST '\n'  /* 65 */
  | num_expr '.' FIRST '\n'  /* 66 */
  | num_expr '.' FILTER '=' str_expr '\n'  /* 67 */
  | num_expr '.' ONFILTER '\n'  /* 68 */
  | num_expr '.' OFFFILTER '\n'  /* 69 */
  | num_expr '.' GOBOOKMARK '(' num_expr ')' '\n'  /* 70 */
  | num_expr '.' FREEBOOKMARK '(' num_expr ')' '\n'  /* 71 */
  | num_expr '.' EDIT '\n'  /* 72 */
  | num_expr '.' APPEND '\n'  /* 73 */
  | num_expr '.' INSERT '\n'  /* 74 */
  | num_expr '.' DELETE '\n'  /* 75 */
  | num_expr '.' POST '\n'  /* 76 */
  | num_expr '.' REFRESH '\n'  /* 77 */
  | num_expr '.' RREFRESH '\n'  /* 78 */
  | MAKE_VOUCHER '\n'  /* 79 */
  | DEBIT_CREDIT '(' str_expr ',' num_expr ')' '\n'  /* 80 */
  | '$' assign_target '=' num_expr '\n'  /* 81 */
  | '$' assign_target '=' str_expr '\n'  /* 82 */
  | '$' assign_target '=' bool_expr '\n'  /* 83 */
  | '$' assign_target '=' date_expr '\n'  /* 84 */
  | SETNVAR '(' str_expr ',' num_expr ')' '\n'  /* 85 */
  | NEW_VAR '\n'  /* 86 */
  ;

num_expr
  : '(' num_expr ')'  /* 87 */
  | num_expr '+' num_expr  /* 88 */
  | num_expr '-' num_expr  /* 89 */
  | num_expr '*' num_expr  /* 90 */
  | num_expr '/' num_expr  /* 91 */
  | '-' num_expr %prec '&'  /* 92 */
  | '+' num_expr %prec '&'  /* 93 */
  | date_expr '-' date_expr  /* 94 */
  | INT '(' num_expr ')'  /* 95 */
  | PRECISION '(' num_expr ',' num_expr ')'  /* 96 */
  | num_expr SHR num_expr  /* 97 */
  | num_expr SHL num_expr  /* 98 */
  | num_expr BITAND num_expr  /* 99 */
  | num_expr BITOR num_expr  /* 100 */
  | YEAROF '(' date_expr ')'  /* 101 */
  | MONTHOF '(' date_expr ')'  /* 102 */
  | DAYOF '(' date_expr ')'  /* 103 */
  | VAL '(' str_expr ')'  /* 104 */
  | LENGTH '(' str_expr ')'  /* 105 */
  | ORD '(' str_expr ')'  /* 106 */
  | RANDOM '(' num_expr ')'  /* 107 */
  | POS '(' str_expr ',' str_expr ')'  /* 108 */
  | KMBOX '(' str_expr ')'  /* 109 */
  | YMBOX '(' str_expr ')'  /* 110 */
  | CMBOX '(' str_expr ')'  /* 111 */
  | KMBOX '(' str_expr ',' str_expr ')'  /* 112 */
  | YMBOX '(' str_expr ',' str_expr ')'  /* 113 */
  | CMBOX '(' str_expr ',' str_expr ')'  /* 114 */
  | KMBOX '(' str_expr ',' str_expr ',' num_expr ')'  /* 115 */
  | YMBOX '(' str_expr ',' str_expr ',' num_expr ')'  /* 116 */
  | CMBOX '(' str_expr ',' str_expr ',' num_expr ')'  /* 117 */
  | GAUGE  /* 118 */
  | num_array_elem  /* 119 */
  | NUMBER  /* 120 */
  | NUM_VAR  /* 121 */
  | NUM_FIELD  /* 122 */
  | NUM_DSFIELD  /* 123 */
  | SELECTINTO '(' str_expr ',' str_expr ')'  /* 124 */
  | SQLEXECUTE '(' str_expr ')'  /* 125 */
  | OPEN '(' str_expr ')'  /* 126 */
  | num_expr '.' CLOSE  /* 127 */
  | num_expr '.' RECORDCOUNT  /* 128 */
  | num_expr '.' FIELDCOUNT  /* 129 */
  | num_expr '.' GETBOOKMARK  /* 130 */
  | num_expr '.' MOVEBY '(' num_expr ')'  /* 131 */
  | END_MAKE_VOUCHER  /* 132 */
  | RMB_RATE '(' str_expr ')'  /* 133 */
  | RMB_RATE '(' str_expr ',' date_expr ')'  /* 134 */
  | USD_RATE '(' str_expr ')'  /* 135 */
  | USD_RATE '(' str_expr ',' date_expr ')'  /* 136 */
  | bool_expr '?' num_expr ':' num_expr  /* 137 */
  | YEAR_REPORT '(' expr_list ')'  /* 138 */
  | QUARTER_REPORT '(' expr_list ')'  /* 139 */
  | MONTH_REPORT '(' expr_list ')'  /* 140 */
  | TENDAY_REPORT '(' expr_list ')'  /* 141 */
  | DAY_REPORT '(' expr_list ')'  /* 142 */
  | QUARTER_REPORT_TOTAL '(' expr_list ')'  /* 143 */
  | MONTH_REPORT_TOTAL '(' expr_list ')'  /* 144 */
  | TENDAY_REPORT_TOTAL '(' expr_list ')'  /* 145 */
  | DAY_REPORT_TOTAL '(' expr_list ')'  /* 146 */
  | CUMULATIVE '(' str_expr ')'  /* 147 */
  | LAST_YEAR_SAME '(' str_expr ')'  /* 148 */
  | LAST_YEAR_SAME '(' str_expr ',' num_expr ')'  /* 149 */
  | EXPORT_DEAL_RMB  /* 150 */
  | EXPORT_DEAL_USD  /* 151 */
  | EXPORT_DEAL_FCY '(' str_expr ')'  /* 152 */
  | IMPORT_DEAL_RMB  /* 153 */
  | IMPORT_DEAL_USD  /* 154 */
  | IMPORT_DEAL_FCY '(' str_expr ')'  /* 155 */
  | GETNVAR '(' str_expr ')'  /* 156 */
  | GET_NUM_FIELD '(' str_expr ',' str_expr ',' str_expr ',' str_expr ')'  /* 157 */
  | balance_ref %prec BARE  /* 158 */
  | balance_ref '(' balance_args ')'  /* 159 */
  | balance_ref '[' str_expr ']' %prec BARE  /* 160 */
  | balance_ref '[' str_expr ']' '(' balance_args ')'  /* 161 */
  | NULL %prec NULLFORM  /* 162 */
  | NEW_VAR %prec NULLFORM  /* 163 */
  ;

str_expr
  : '(' str_expr ')'  /* 164 */
  | str_expr '+' str_expr  /* 165 */
  | TOSTR '(' num_expr ')'  /* 166 */
  | TOSTR '(' num_expr ',' num_expr ')'  /* 167 */
  | CTOSTR '(' num_expr ',' num_expr ')'  /* 168 */
  | TOSTR '(' bool_expr ')'  /* 169 */
  | TOSTR '(' date_expr ')'  /* 170 */
  | DUPESTR '(' str_expr ',' num_expr ')'  /* 171 */
  | LOWERSTR '(' str_expr ')'  /* 172 */
  | UPPERSTR '(' str_expr ')'  /* 173 */
  | TRIM '(' str_expr ')'  /* 174 */
  | FORMAT '(' str_expr ',' expr_list ')'  /* 175 */
  | JPG '(' str_expr ')'  /* 176 */
  | LTRIM '(' str_expr ')'  /* 177 */
  | RTRIM '(' str_expr ')'  /* 178 */
  | LEFTSTR '(' str_expr ',' num_expr ')'  /* 179 */
  | RIGHTSTR '(' str_expr ',' num_expr ')'  /* 180 */
  | MIDSTR '(' str_expr ',' num_expr ',' num_expr ')'  /* 181 */
  | CHR '(' num_expr ')'  /* 182 */
  | '#' NUMBER  /* 183 */
  | IBOX %prec BARE  /* 184 */
  | IBOX '(' ')'  /* 185 */
  | IBOX '(' str_expr ')'  /* 186 */
  | IBOX '(' str_expr ',' str_expr ')'  /* 187 */
  | IBOX '(' str_expr ',' str_expr ',' str_expr ')'  /* 188 */
  | STRING  /* 189 */
  | STR_VAR  /* 190 */
  | STR_FIELD  /* 191 */
  | STR_DSFIELD  /* 192 */
  | str_array_elem  /* 193 */
  | ENGLISH_DATE '(' date_expr ')'  /* 194 */
  | CHINESE_RMB_AMOUNT '(' num_expr ')'  /* 195 */
  | CHINESE_USD_AMOUNT '(' num_expr ')'  /* 196 */
  | CHINESE_NUMBER '(' num_expr ')'  /* 197 */
  | ENGLISH_NUMBER2 '(' num_expr ')'  /* 198 */
  | ENGLISH_NUMBER '(' num_expr ')'  /* 199 */
  | ENGLISH_AMOUNT '(' num_expr ')'  /* 200 */
  | bool_expr '?' str_expr ':' str_expr  /* 201 */
  | CODE_NAME '(' str_expr ')'  /* 202 */
  | VOUCHER_TYPE_NAME '(' num_expr ')'  /* 203 */
  | GET_TEXT_FIELD '(' str_expr ',' str_expr ',' str_expr ',' str_expr ')'  /* 204 */
  ;

bool_expr
  : '(' bool_expr ')'  /* 205 */
  | NOT bool_expr %prec BOOLOP  /* 206 */
  | bool_expr AND bool_expr  /* 207 */
  | bool_expr OR bool_expr  /* 208 */
  | num_expr '>' num_expr %prec COMPARE  /* 209 */
  | num_expr '<' num_expr %prec COMPARE  /* 210 */
  | num_expr GE num_expr %prec COMPARE  /* 211 */
  | num_expr LE num_expr %prec COMPARE  /* 212 */
  | num_expr NE num_expr %prec COMPARE  /* 213 */
  | num_expr EQ num_expr %prec COMPARE  /* 214 */
  | str_expr NE str_expr %prec COMPARE  /* 215 */
  | str_expr EQ str_expr %prec COMPARE  /* 216 */
  | bool_expr '>' bool_expr  /* 217 */
  | bool_expr '<' bool_expr  /* 218 */
  | bool_expr GE bool_expr  /* 219 */
  | bool_expr LE bool_expr  /* 220 */
  | bool_expr NE bool_expr  /* 221 */
  | bool_expr EQ bool_expr  /* 222 */
  | date_expr '>' date_expr %prec COMPARE  /* 223 */
  | date_expr '<' date_expr %prec COMPARE  /* 224 */
  | date_expr GE date_expr %prec COMPARE  /* 225 */
  | date_expr LE date_expr %prec COMPARE  /* 226 */
  | date_expr NE date_expr %prec COMPARE  /* 227 */
  | date_expr EQ date_expr %prec COMPARE  /* 228 */
  | ISDATE '(' num_expr ',' num_expr ',' num_expr ')'  /* 229 */
  | ISDATE '(' str_expr ')'  /* 230 */
  | SAMETXT '(' str_expr ',' str_expr ')'  /* 231 */
  | CLKCANCEL  /* 232 */
  | BOOLEAN  /* 233 */
  | BOOL_VAR  /* 234 */
  | BOOL_FIELD  /* 235 */
  | BOOL_DSFIELD  /* 236 */
  | bool_array_elem  /* 237 */
  | num_expr '.' BOF  /* 238 */
  | num_expr '.' EOF  /* 239 */
  | num_expr '.' LOCATE2 '(' expr_list ')'  /* 240 */
  | num_expr '.' LOCATE '(' str_expr ',' str_expr ')'  /* 241 */
  | num_expr '.' LOCATE '(' str_expr ',' str_expr ',' bool_expr ')'  /* 242 */
  | num_expr '.' FNEXT  /* 243 */
  | num_expr '.' FPRIOR  /* 244 */
  | num_expr '.' FLAST  /* 245 */
  | num_expr '.' FFIRST  /* 246 */
  | ISNULL '(' num_expr ')'  /* 247 */
  | ISNULL '(' str_expr ')'  /* 248 */
  | ISNULL '(' bool_expr ')'  /* 249 */
  | ISNULL '(' date_expr ')'  /* 250 */
  | ISNULL '(' NEW_VAR ')'  /* 251 */
  | bool_expr '?' bool_expr ':' bool_expr  /* 252 */
  | LIKESTR '(' str_expr ',' str_expr ')'  /* 253 */
  | LIKESTR '(' str_expr ',' str_expr ',' bool_expr ')'  /* 254 */
  ;

date_expr
  : '(' date_expr ')'  /* 255 */
  | date_expr '+' num_expr  /* 256 */
  | date_expr '-' num_expr  /* 257 */
  | TODATE '(' num_expr ',' num_expr ',' num_expr ')'  /* 258 */
  | TODATE '(' str_expr ')'  /* 259 */
  | TODAY  /* 260 */
  | NOW  /* 261 */
  | DATE  /* 262 */
  | DATE_VAR  /* 263 */
  | DATE_FIELD  /* 264 */
  | DATE_DSFIELD  /* 265 */
  | date_array_elem  /* 266 */
  | bool_expr '?' date_expr ':' date_expr  /* 267 */
  ;

assign_target
  : NEW_VAR  /* 268 */
  | NUM_VAR  /* 269 */
  | STR_VAR  /* 270 */
  | BOOL_VAR  /* 271 */
  | DATE_VAR  /* 272 */
  ;

num_array_elem
  : NUM_ARRAY '[' num_expr ']'  /* 273 */
  ;

str_array_elem
  : STR_ARRAY '[' num_expr ']'  /* 274 */
  ;

bool_array_elem
  : BOOL_ARRAY '[' num_expr ']'  /* 275 */
  ;

date_array_elem
  : DATE_ARRAY '[' num_expr ']'  /* 276 */
  ;

array_decl_kind
  : RARRAY  /* 277 */
  | SARRAY  /* 278 */
  | LARRAY  /* 279 */
  | DARRAY  /* 280 */
  ;

balance_ref
  : '&'  /* 281 */
  | '&' num_expr  /* 282 */
  | '&' str_expr  /* 283 */
  ;

balance_args
  : expr_list  /* 284 */
  | balance_opts  /* 285 */
  | balance_opts ',' expr_list  /* 286 */
  ;

debit_credit
  : DEBIT_CREDIT  /* 287 */
  | DEBIT_CREDIT '!'  /* 288 */
  ;

sign_opt
  : '+'  /* 289 */
  | '-'  /* 290 */
  ;

balance_opts
  : debit_credit  /* 291 */
  | sign_opt  /* 292 */
  | debit_credit sign_opt  /* 293 */
  ;

expr_list
  : num_expr  /* 294 */
  | str_expr  /* 295 */
  | bool_expr  /* 296 */
  | date_expr  /* 297 */
  | NULL  /* 298 */
  | expr_list ',' num_expr  /* 299 */
  | expr_list ',' str_expr  /* 300 */
  | expr_list ',' bool_expr  /* 301 */
  | expr_list ',' date_expr  /* 302 */
  | expr_list ',' NULL  /* 303 */
  ;

%%
