# Puts the forms' layout (FORMS, JSON) in front of the page's script (PAGE),
# as the constant GameForms it reads.
# Usage: cmake -DFORMS=forms.json -DPAGE=page.js -DOUTPUT=out.js -P WithForms.cmake
file(READ ${FORMS} forms)
string(STRIP "${forms}" forms)
file(READ ${PAGE} page)
file(WRITE ${OUTPUT} "'use strict';\nconst GameForms = ${forms};\n${page}")
