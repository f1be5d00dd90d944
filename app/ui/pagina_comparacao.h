#pragma once
// The page "Comparacao": the accuracy register, certified vertices measured again, with the
// differences and the planimetric discrepancy computed as the coordinates are typed.
#include "app/ui/pagina_tarvo.h"

#include <functional>

class GradeTexto;
class PaginaRegistro;
struct DialogosRegistro;

class PaginaComparacao : public PaginaTarvo
{
    Q_OBJECT
public:
    // `acuracia`: the project's accuracy grid, which every change of the register is written to.
    PaginaComparacao(std::function<GradeTexto&()> acuracia, const DialogosRegistro& dialogos, QWidget* folha);

    PaginaRegistro& registro() const { return *m_registro; }
    // The register shows the project's grid again (rows appended elsewhere).
    void atualiza();
    // The project's grid read anew (a project opened or begun): row 1 becomes current and shown.
    void recarrega();

private:
    void calculaDiferenca(const char* certificada, const char* medida, const char* diferenca);
    void calculaDiscrepancia();
    QString texto(const char* campo) const;

    std::function<GradeTexto&()> m_acuracia;
    PaginaRegistro* m_registro;
};
