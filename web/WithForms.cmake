# Puts the forms' layout (FORMS, JSON) and the calls between the page and the
# module (CALLS, JSON) in front of the page's script (PAGE), as the constants
# GameForms and GameCalls it reads.
# Usage: cmake -DFORMS=forms.json -DCALLS=calls.json -DPAGE=page.js -DOUTPUT=out.js -P WithForms.cmake
file(READ ${FORMS} forms)
string(STRIP "${forms}" forms)
file(READ ${CALLS} calls)
string(STRIP "${calls}" calls)
file(READ ${PAGE} page)
file(WRITE ${OUTPUT} "'use strict';\nconst GameForms = ${forms};\nconst GameCalls = ${calls};\n${page}")
