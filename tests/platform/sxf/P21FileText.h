#pragma once

#include <string>

// A ".p21" file as the common library writes it, holding the DATA lines given.
inline std::string P21FileText(const std::string& data) {
    return "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
           "FILE_NAME('T.P21','2026-12-11T03:00:00',(''),(''),'SCADEC_API_Ver3.10$$3.0','t','');"
           "\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n" +
           data + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}
