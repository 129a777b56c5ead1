/*
 * Maps error numbers to their texts and composes the message of a stopped run. GetErrorInto reads
 * the run's ErrorNumber, Line and Cursor, and gets the wording from errorText, so the line prefix
 * is added in one place.
 */
#include "zelrun/host/errors.h"

#include <string>

#include "zelrun/host/yacc.h"

namespace zel {

namespace {

// The table is searched by number, not indexed, so numbers may have gaps.
struct ErrorText {
  int32_t number;
  const char* text;
};

// ORDER ERRORS. The texts are the system's own, blanks included.
constexpr ErrorText kErrorTexts[] = {
    {1, "语法错误！"},
    {2, "除数为零！"},
    {3, "变量表溢出！"},
    {4, "非法数组维数！"},
    {5, "数组重复定义！"},
    {6, "定义数组时变量表溢出！"},
    {7, "非法的转日期参数！"},
    {8, "非法的字串转日期！"},
    {9, "非法的字串转数值！"},
    {10, "报表页数！"},
    {100, "超范围的数据库表集！"},
    {101, "不可读取的数据库字段！"},
    {102, "企图修改只读的数据库表字段！"},
    {103, "数据库表字段读取失败！"},
    {104, "数据库表字段写入失败！"},
    {105, "试图向数据库表计算字段中写入！"},
    {106, "申请数据远程操作对象失败！"},
    {107, "执行数据库SQL查询操作失败！"},
    {108, "执行数据库SQL查询操作时变量参数非法！"},
    {109, "执行数据库SQL语句失败！"},
    {110, "执行数据库SQL语句服务端失败！"},
    {111, "已打开太多数据集(表)，失败！"},
    {112, "打开数据集(表)操作失败！"},
    {113, "关闭数据集(表)操作失败，表号非法！"},
    {114, "关闭数据集(表)操作失败！"},
    {115, "数据集不存在！"},
    {116, "数据集中不存在的字段！"},
    {117, "数据集读取操作失败！"},
    {118, "数据集移动记录失败！"},
    {119, "数据集查找记录失败！"},
    {120, "数据集查找操作时，目标值变量不存在！"},
    {121, "数据集查找操作时，目标值变量值不明！"},
    {122, "数据集查找操作时，目标值变量值类型非法！"},
    {123, "数据集查找操作时，不支持的字段类型！"},
    {124, "数据集查找操作时，字段列表参数非法！"},
    {125, "数据集查找操作时，目标值变量列表参数非法！"},
    {126, "数据集查找操作时，定位记录失败！"},
    {127, "设置或取消过滤器操作失败！"},
    {128, "数据集设置书签失败，书签数量超限！"},
    {129, "数据集设置书签失败！"},
    {130, "数据集定位或释放书签操作失败，非法书签！"},
    {131, "数据集定位或释放书签操作失败！"},
    {132, "数据集记录操作失败！"},
    {133, "打开图片数据失败！"},
    {134, "取报表数据时参数不足！"},
    {135, "取报表数据时参数太多！"},
    {136, "取报表数据时参数类型不匹配！"},
    {150, "缺ENDIF语句！"},
    {151, "缺ENDDO语句！"},
    {152, "缺ENDIF、ENDDO语句！"},
    {153, "IF栈溢出！"},
    {154, "IF表溢出！"},
    {155, "无IF匹配的ELSE语句 ！"},
    {156, "多余的ELSE语句 ！"},
    {157, "无IF匹配的ENDIF语句 ！"},
    {158, "WHILE栈溢出！"},
    {159, "WHILE表溢出！"},
    {160, "无WHILE匹配的ENDWHILE语句 ！"},
    {161, "孤独的注释标记/*！"},
    {162, "Remark表溢出！"},
    {163, "包含不适合以线程方式执行的语句！"},
    {200, "栈溢出！"},
    {201, "执行步数超出限制！"},
    {202, "内存超出限制！"},
};

}  // namespace

// Returns string literals, which the caller must not free. A number in a gap, such as 11, runs
// through the whole table and gets the unknown-error text.
const char* errorText(int32_t number) {
  if (number == 0) return "";
  for (const auto& e : kErrorTexts) {
    if (e.number == number) return e.text;
  }
  return "未知错误！";
}

void TYacc::GetErrorInto() {
  if (ErrorNumber == 0) {
    ErrorMessage.clear();
    return;
  }
  // The lexer has already counted the line end on which the run stopped.
  if (Cursor >= 1 && Cursor <= TextLength && Text[static_cast<size_t>(Cursor - 1)] == '\n') --Line;
  ErrorMessage.assign("第");
  ErrorMessage.append(std::to_string(Line));
  ErrorMessage.append("行，");
  ErrorMessage.append(errorText(ErrorNumber));
}

}  // namespace zel
