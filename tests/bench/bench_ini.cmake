# The installation's settings with the usage reports sent to a closed local port.
file(READ ${IN} settings)
string(REGEX REPLACE "ReportEndpoint=[^\r\n]*" "ReportEndpoint=https://127.0.0.1:9/msdk.gif" settings "${settings}")
file(WRITE ${OUT} "${settings}")
