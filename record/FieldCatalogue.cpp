#include "FieldCatalogue.h"

namespace vorn {

// Captions are byte-exact: field 9 spells "СOM" with a Cyrillic first letter, field 11
// ends in a blank, field 23 has two blanks after "OK,".
// A row per field, its caption on a line of its own.
// clang-format off
const std::array<FieldSpec, kFieldCount> kFieldCatalogue{{
    {1, "dwMsgCounter", FieldKind::Text, "0", 1,
     "Сквозной счётчик сообщений с момента старта КС. Наследуется с предыдущей версии"},
    {2, "dwId", FieldKind::Text, "2", 2,
     "Идентфикатор"},
    {3, "wDataRealSize", FieldKind::Text, "100", 3,
     "Размер всех данных, включая текстовую информацию"},
    {4, "dwSessionStatus", FieldKind::Text, "0", 4,
     "Код возврата сеанса в терминах КС"},
    {5, "dwSessionStatusExt", FieldKind::Text, "0", 5,
     "Инф. о завершении сеанса в терминах КС - резерв"},
    {6, "bChannelType", FieldKind::Text, "1", kHiddenRow,
     "Тип канала: 0 - резерв, 1 - COM port, 2 - TCP/IP и т.п"},
    {7, "stLocalStart", FieldKind::Date, "", 6,
     "Локальное время начала сеанса"},
    {8, "stLocalStop", FieldKind::Date, "", 7,
     "Локальное время окончания сеанса"},
    {9, "bConnectionType", FieldKind::Text, "1", 8,
     "Для Модемных Соединений на СOM порту. 0 - резерв, 1 - исходящее соединение, 2 - входящее, 3 - эмуляция модема"},
    {10, "bComPortNumber", FieldKind::Text, "1", 9,
     "Номер COM порта для соединения (1,2,…)"},
    {11, "bModemProfileNumber", FieldKind::Text, "1", 10,
     "Номер профиля настроек модема в файле cs_modem.ini для "},
    {12, "wIssuerId", FieldKind::Text, "4000", 11,
     "Номер эмитента 0...4095 или 65535 (0xFFFF), если недоступно (для ранних версий ПО терминала)"},
    {13, "wTerminalId", FieldKind::Text, "1", 12,
     "Номер терминала"},
    {14, "dwRequestsCounter", FieldKind::Text, "0", 13,
     "Общее число запросов обмена КС с терминалом в рамках протокола Dravel+"},
    {15, "dwSlfRecords", FieldKind::Text, "0", 14,
     "Число записей ЧСФ в *.out"},
    {16, "wNumberOfIssuersSLF", FieldKind::Text, "0", 15,
     "Число эмитентов, занесённых в ЧСФ"},
    {17, "dwNumberOfFirmsSLF", FieldKind::Text, "0", 16,
     "Число записей фирм и филиалов, занесённых в ЧСФ"},
    {18, "dwNumberOfIssuersSL", FieldKind::Text, "0", 17,
     "Число эмитентов, занесённых в ЧС"},
    {19, "dwNumberOfCardsSL", FieldKind::Text, "0", 18,
     "Число карт, занесённых в ЧС"},
    {20, "dwSizeOfBinSLF", FieldKind::Text, "0", 19,
     "Размер бинарных данных ЧСФ"},
    {21, "wRemoteCreditPpAcceptedRecords", FieldKind::Text, "0", 20,
     "Число \"принятых\" записей ОП"},
    {22, "dwRemoteCreditPpLostRecords", FieldKind::Text, "0", 21,
     "Число \"потерянных\" записей ОП"},
    {23, "bPreviousSlStatus", FieldKind::Text, "0", 22,
     "Статус проверки предыдущего ЧС (0 - OK,  1 - чётко определено, что ЧС не соответствует - ТРЕВОГА...)"},
    {24, "dwTranzCounter", FieldKind::Text, "1", 23,
     "Число принятых транзакций"},
    {25, "wSessionStatusTextOffset", FieldKind::Text, "", 24,
     "Смещение относительно начала структуры для дополнительная текстовая информация о статусе завершения сеанса в виде строки вида ASCIIZ или 0"},
    {26, "wOutputTranzFileNameTextOffset", FieldKind::Text, "", 25,
     "Смещение относительно начала структуры для дополнительная текстовая информация о пути файла транзакций (*.IN) в виде строки вида ASCIIZ или 0"},
    {27, "Txt", FieldKind::Memo, "", 26,
     "ASCIIZ строки встык одна за другой, не влезающие строки просто усекаются или вообще в соотв. Offset'е ставится 0 при отсутствии данных (поля 25 и 26)"},
}};
// clang-format on

}  // namespace vorn
