// The words the browser panes and their windows show the user: titles, prompts and buttons of
// the dialogs, the page shown when a page's process stops. Simplified Chinese, as the rest of
// the program; tests read the same constants to find what they look for. "_" marks a button's
// access key.
#pragma once

namespace verbolo::gtk::browser_texts {
inline constexpr char kScriptDialogTitle[] = "来自网页的消息";
inline constexpr char kLeavePageQuestion[] = "确实要离开此页吗?";
inline constexpr char kLeavePage[] = "离开此页";
inline constexpr char kStayOnPage[] = "留在此页";
inline constexpr char kOk[] = "确定";
inline constexpr char kCancel[] = "取消";

inline constexpr char kFindTitle[] = "查找";
inline constexpr char kFindLabel[] = "查找内容:";
inline constexpr char kFindPrevious[] = "上一个";
inline constexpr char kFindNext[] = "下一个";
inline constexpr char kFindClose[] = "关闭";
inline constexpr char kFindNotFound[] = "找不到要查找的内容。";

inline constexpr char kSaveTitle[] = "另存为";
inline constexpr char kSave[] = "保存(_S)";
inline constexpr char kReplaceTitle[] = "确认另存为";
inline constexpr char kReplaceQuestion[] = "“%1”已经存在。要替换它吗?";
inline constexpr char kReplace[] = "替换(_R)";
inline constexpr char kDownloadFailedTitle[] = "下载失败";
inline constexpr char kDownloadFailed[] = "无法下载文件“%1”:%2";
inline constexpr char kPrintFailedTitle[] = "打印失败";

inline constexpr char kSignInTitle[] = "需要身份验证";
inline constexpr char kSignInPrompt[] = "服务器 %1 要求输入用户名和密码。服务器提示:“%2”";
inline constexpr char kUserName[] = "用户名:";
inline constexpr char kPassword[] = "密码:";
inline constexpr char kRemember[] = "记住我的凭据";
inline constexpr char kSignIn[] = "登录";

inline constexpr char kUploadTitle[] = "选择要上传的文件";
inline constexpr char kOpen[] = "打开(_O)";

inline constexpr char kPermissionTitle[] = "权限请求";
inline constexpr char kPermissionQuestion[] = "网站 %1 请求%2。是否允许?";
inline constexpr char kAllow[] = "允许(_A)";
inline constexpr char kDeny[] = "拒绝(_D)";
inline constexpr char kPermissionLocation[] = "获取您的位置";
inline constexpr char kPermissionNotifications[] = "显示通知";
inline constexpr char kPermissionCamera[] = "使用您的摄像头";
inline constexpr char kPermissionMicrophone[] = "使用您的麦克风";
inline constexpr char kPermissionScreen[] = "共享您的屏幕";
inline constexpr char kPermissionDevices[] = "列出您的摄像头和麦克风";
inline constexpr char kPermissionPointer[] = "锁定鼠标指针";
inline constexpr char kPermissionClipboard[] = "读取剪贴板";
inline constexpr char kPermissionMediaKeys[] = "播放受保护的媒体";
inline constexpr char kPermissionSiteData[] = "访问它在其他网站上存储的数据";
inline constexpr char kPermissionOther[] = "一项权限";

inline constexpr char kStoppedTitle[] = "网页已停止运行";
inline constexpr char kStoppedText[] = "此网页已停止运行,网页中未保存的内容已丢失。";
inline constexpr char kStoppedMemoryText[] = "此网页占用的内存过多,已被停止。";
inline constexpr char kLoadAgain[] = "重新载入此页";
}  // namespace verbolo::gtk::browser_texts
